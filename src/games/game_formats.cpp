// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game_formats.h"

#include <algorithm>

#include "io/text.h"
#include "scoresheet/move_rows.h"
#include "settings/settings_record.h"

namespace kronopax::games {

namespace {

using scoresheet::MoveList;

// ---- UTF-8, one code point per character ----

constexpr char32_t kReplacement = 0xFFFD;

// A byte that starts no valid sequence stands for one U+FFFD, so every
// character keeps its place.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte(i);
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, code = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, code = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, code = b & 0x07, least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool whole = true;
    for (size_t k = 1; whole && k <= static_cast<size_t>(extra); ++k) {
      if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
        whole = false;
      } else {
        code = (code << 6) | (byte(i + k) & 0x3F);
      }
    }
    if (!whole || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

// ---- Text rules of the readers ----

// Blanks only, on both sides.
std::string Trim(std::string_view s) { return std::string(io::TrimBlanks(s)); }

bool IsResult(const std::string& trimmed) {
  return trimmed == "1-0" || trimmed == "0-1" || trimmed == "1/2-1/2";
}

// The index just after the 8th CR LF, or 0 when the text has fewer.
size_t AfterTagSection(const std::u32string& s) {
  size_t at = 0;
  for (int line = 0; line < 8; ++line) {
    const size_t found = s.find(U"\r\n", at);
    if (found == std::u32string::npos) return 0;
    at = found + 2;
  }
  return at;
}

// A player's name as a tag value: its first 128 characters on one line.
std::string TagName(const std::string& name) {
  std::u32string chars = Decode(name);
  if (chars.size() > static_cast<size_t>(settings::kMaxNameLength)) {
    chars.resize(static_cast<size_t>(settings::kMaxNameLength));
  }
  for (char32_t& c : chars) {
    if (c < 0x20 || c == 0x7F) c = U' ';
  }
  return Encode(chars);
}

std::string PgnEscaped(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string TagSection(const GameTags& tags, char dateSeparator, bool escape) {
  const auto value = [&](const std::string& v) { return escape ? PgnEscaped(v) : v; };
  const auto line = [&](std::string_view prefix, const std::string& v) {
    return std::string(prefix) + "\"" + v + "\"]" + std::string(kLineEnd);
  };
  std::string out;
  out += line("[Event ", "");
  out += line("[Site ", "");
  out += line("[Date ", io::DateText(tags.Date, io::DateOrder::YearFirst, dateSeparator));
  out += line("[Round ", "");
  out += line("[White ", value(TagName(tags.PlayerNames[Player::White])));
  out += line("[Black ", value(TagName(tags.PlayerNames[Player::Black])));
  out += line("[Result ", value(tags.Result));
  out += kLineEnd;
  return out;
}

}  // namespace

GameFileSet FilesOf(const std::string& folder, const std::string& name) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  base += name;
  return {base + ".bin", base + ".txt", base + ".cgn", base + ".pgn"};
}

// ---- BoardFile ----

std::string BoardFileText(const scoresheet::Board& board) {
  std::string out;
  for (int rank = 8; rank >= 1; --rank) {
    for (int file = 1; file <= 8; ++file) {
      const scoresheet::PieceCode code = board.CodeAt(scoresheet::MakeSquare(file, rank));
      out += code.empty() ? std::string("--") : code;
      out += "  ";
    }
    out += kLineEnd;
  }
  return out;
}

std::vector<PlacedPiece> ReadBoardFile(std::string_view text) {
  const std::u32string b = Decode(text);
  std::vector<PlacedPiece> pieces;
  for (int line = 0; line < 8; ++line) {
    for (int cell = 0; cell < 8; ++cell) {
      const size_t at = static_cast<size_t>(34 * line + 4 * cell);
      if (at + 2 > b.size()) continue;
      const std::u32string code = b.substr(at, 2);
      if (code == U"--") continue;
      pieces.push_back({scoresheet::MakeSquare(cell + 1, 8 - line), Encode(code)});
    }
  }
  return pieces;
}

// ---- ScoreFile and PgnFile ----

std::string ResultTag(const MoveList& white, const MoveList& black) {
  const int n = white.ListCount() - 1;
  if (const std::string w = Trim(white.Row(n)); IsResult(w)) return w;
  if (const std::string b = Trim(black.Row(n)); IsResult(b)) return b;
  return "*";
}

ScoreMovetext BuildScoreMovetext(const MoveList& white, const MoveList& black) {
  ScoreMovetext out;
  if (white.ListCount() == 0) return out;
  // A loaded draw stands in both lists; written twice it would come back as
  // two draws in each.
  const auto addResult = [&](const std::string& result) {
    if (!out.Text.ends_with(result)) out.Text += result;
    out.Result = result;
  };
  for (int i = 0; i < white.ListCount(); ++i) {
    const std::string w = white.Row(i);
    if (const std::string trimmed = Trim(w); IsResult(trimmed)) {
      addResult(trimmed);
    } else {
      out.Text += w + " ";
    }
    const std::string b = black.Row(i);
    if (const std::string trimmed = Trim(b); IsResult(trimmed)) {
      addResult(trimmed);
    } else if (i < black.ListCount()) {
      // The number is read off White's row, as many characters as i + 1 has.
      const std::string number = w.substr(0, std::to_string(i + 1).size());
      const size_t blank = b.find(' ');
      const std::string move = blank == std::string::npos ? b : b.substr(blank + 1);
      out.Text += number + "... " + move + " ";
    }
  }
  const int n = white.ListCount() - 1;
  if (!IsResult(Trim(white.Row(n))) && !IsResult(Trim(black.Row(n)))) {
    out.Text += "*";
    out.Result = "*";
  }
  return out;
}

std::string ScoreFileText(const GameTags& tags, const std::string& movetext) {
  return TagSection(tags, '-', false) + movetext;
}

std::string PgnFileText(const GameTags& tags, const std::string& movetextLine) {
  return TagSection(tags, '.', true) + movetextLine + std::string(kLineEnd);
}

std::string PgnMovetextLine(std::string gameMovetext, const std::string& pendingMove,
                            const std::string& result) {
  const auto endsWith = [&](std::string_view tail) { return gameMovetext.ends_with(tail); };
  if (endsWith("*")) {
    gameMovetext.pop_back();
  } else if (endsWith("1-0") || endsWith("0-1")) {
    gameMovetext.resize(gameMovetext.size() - 3);
  } else if (endsWith("1/2-1/2")) {
    gameMovetext.resize(gameMovetext.size() - 7);
  }
  return gameMovetext + pendingMove + result;
}

std::string ReadPgnMovetext(std::string_view text) {
  const std::u32string p = Decode(text);
  const size_t start = AfterTagSection(p);
  if (p.size() < start + 2) return {};
  return Encode(std::u32string_view(p).substr(start, p.size() - 2 - start));
}

namespace {

// The words of a movetext, told apart by their form.
enum class TokenKind { WhiteNumber, BlackNumber, Result, Star, Word };

struct Token {
  TokenKind Kind;
  std::size_t Begin, End;  // [Begin, End) in the decoded text
};

bool IsSeparator(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n'; }

TokenKind KindOf(std::u32string_view word) {
  if (word == U"*") return TokenKind::Star;
  if (word == U"1-0" || word == U"0-1" || word == U"1/2-1/2") return TokenKind::Result;
  std::size_t digits = 0;
  while (digits < word.size() && word[digits] >= U'0' && word[digits] <= U'9') ++digits;
  if (digits > 0 && word.substr(digits) == U".") return TokenKind::WhiteNumber;
  if (digits > 0 && word.substr(digits) == U"...") return TokenKind::BlackNumber;
  return TokenKind::Word;
}

// The words of `s` one after the other, each read once.
class Tokenizer {
 public:
  explicit Tokenizer(std::u32string_view s) : s_(s) { Advance(); }
  bool Done() const { return !has_; }
  const Token& Peek() const { return token_; }
  void Advance() {
    while (at_ < s_.size() && IsSeparator(s_[at_])) ++at_;
    const std::size_t begin = at_;
    while (at_ < s_.size() && !IsSeparator(s_[at_])) ++at_;
    has_ = at_ > begin;
    if (has_) token_ = {KindOf(s_.substr(begin, at_ - begin)), begin, at_};
  }

 private:
  std::u32string_view s_;
  std::size_t at_ = 0;
  bool has_ = false;
  Token token_{TokenKind::Word, 0, 0};
};

// The longest move a row holds: every move the lists write ("e7xd8=Q+",
// a typed move of 8 characters with its check) fits with room to spare.
constexpr std::size_t kLongestMove = 12;
// A game has at most 9999 moves (the clock's move numbers), plus a result.
constexpr int kMostRows = 10000;

}  // namespace

std::array<MoveList, 2> ParseScoreFile(std::string_view text) {
  const std::u32string s = Decode(text);
  const std::u32string_view movetext = std::u32string_view(s).substr(AfterTagSection(s));
  Tokenizer tokens(movetext);
  std::array<MoveList, 2> lists;
  MoveList& white = lists[0];
  MoveList& black = lists[1];
  const auto add = [](MoveList& list, std::string row) {
    if (list.ListCount() < kMostRows) list.Append(std::move(row));
  };
  // A move's number is its place among the list's moves, whatever number
  // the text gives it: the score sheet writes each board move at its move
  // number's row, and a file whose numbers skip or repeat would otherwise put
  // later moves beside the wrong ones (and save otherwise than it loaded).
  const auto Numbered = [](const MoveList& list, std::u32string_view m) {
    const auto& rows = list.Rows();
    const auto moves = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
      return !scoresheet::IsResultRow(row);
    });
    return std::to_string(moves + 1) + ". " + Encode(m);
  };
  // The words after a number up to the next number, result or "*": the
  // move, as the text has it. The word that ends it is read next.
  const auto move = [&]() -> std::u32string_view {
    if (tokens.Done() || tokens.Peek().Kind != TokenKind::Word) return {};
    const std::size_t begin = tokens.Peek().Begin;
    std::size_t end = begin;
    while (!tokens.Done() && tokens.Peek().Kind == TokenKind::Word) {
      end = tokens.Peek().End;
      tokens.Advance();
    }
    return movetext.substr(begin, end - begin);
  };

  while (!tokens.Done()) {
    const Token t = tokens.Peek();
    tokens.Advance();
    switch (t.Kind) {
      case TokenKind::WhiteNumber: {
        // A move too long for a row is dropped, as Black's is: the row
        // would hold something no board move or typed move can be.
        const std::u32string_view m = move();
        if (!m.empty() && m.size() <= kLongestMove) add(white, Numbered(white, m));
        break;
      }
      case TokenKind::BlackNumber: {
        const std::u32string_view m = move();
        if (!m.empty() && m.size() <= kLongestMove) add(black, Numbered(black, m));
        break;
      }
      case TokenKind::Result:
        // A result alone is a result too: a game resigned before its first
        // move has nothing else.
        if (movetext[t.Begin] == U'0') {
          add(white, scoresheet::kBlackWins);
        } else if (movetext[t.Begin + 1] == U'-') {
          add(black, scoresheet::kWhiteWins);
        } else {
          add(white, scoresheet::kDrawResult);
          add(black, scoresheet::kDrawResult);
        }
        break;
      case TokenKind::Star:
      case TokenKind::Word:
        break;
    }
  }
  white.SelectLast();
  black.SelectLast();
  return lists;
}

}  // namespace kronopax::games
