// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/pgn_clock.h"

#include <algorithm>
#include <cctype>

#include "io/text.h"

namespace kronopax::games {

namespace {

// Turns a game and its clock readings into PGN text and reads the readings back out of such text.
// Both directions split the movetext with Tokens, so a reading belongs to the same k-th move when
// written and when read. CurrentGamePgn gathers the tags and the result for ClockPgnFileText,
// which joins the movetext, adds the clock comments and inserts the clock tags behind the roster.
// No state is kept between calls, and -1 marks a move without a reading.
enum class TokenKind { Move, Other, Comment };

struct Token {
  TokenKind Kind;
  size_t Begin;
  size_t End;  // one past the last character
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Digits, then one or more dots and nothing else: "12." and "12..." pass. "1.e4" does not, so a
// number written against its move forms one word that counts as that move.
bool IsMoveNumber(std::string_view t) {
  const size_t digits = t.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos &&
         t.find_first_not_of('.', digits) == std::string_view::npos;
}

bool IsResultToken(std::string_view t) {
  return t == "1-0" || t == "0-1" || t == "1/2-1/2" || t == "*";
}

// The movetext's tokens: comments in braces, and blank-separated words, of
// which the moves are those that are no number, result, annotation glyph or
// bracket of a variation.
std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    const size_t begin = i;
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      // A comment that is never closed runs to the end of the text, so none of its words count as
      // moves.
      i = close == std::string_view::npos ? text.size() : close + 1;
      tokens.push_back({TokenKind::Comment, begin, i});
      continue;
    }
    while (i < text.size() && !IsBlank(text[i]) && text[i] != '{') ++i;
    // A word also ends at '{': "e4{good}" gives the move e4 and then a comment. It holds at least
    // one character, since blanks and '{' were handled above, so word[0] below exists.
    const std::string_view word = text.substr(begin, i - begin);
    const bool other = IsMoveNumber(word) || IsResultToken(word) || word[0] == '$' ||
                       word[0] == '(' || word[0] == ')';
    tokens.push_back({other ? TokenKind::Other : TokenKind::Move, begin, i});
  }
  return tokens;
}

// 3909 gives "1:05:09". The hours are neither padded nor limited to two digits.
std::string ClockText(int32_t seconds) {
  seconds = std::max(seconds, 0);
  return std::to_string(seconds / 3600) + ":" + io::ZeroFilled((seconds / 60) % 60, 2) + ":" +
         io::ZeroFilled(seconds % 60, 2);
}

// The seconds of a comment that holds only "[%clk h:mm:ss]" (a fraction of
// a second is dropped), or nothing.
std::optional<int32_t> ClockOfComment(std::string_view comment) {
  // The comment begins with '{', as Tokens cuts it, but its '}' may be missing when it ran to the
  // end of the text.
  std::string_view inner = comment.substr(1);
  if (!inner.empty() && inner.back() == '}') inner.remove_suffix(1);
  while (!inner.empty() && IsBlank(inner.front())) inner.remove_prefix(1);
  while (!inner.empty() && IsBlank(inner.back())) inner.remove_suffix(1);
  constexpr std::string_view kOpen = "[%clk ";
  if (!inner.starts_with(kOpen) || !inner.ends_with("]")) return std::nullopt;
  // The length cannot fall below zero: kOpen ends in a blank and so cannot share its last
  // character with the "]", which makes inner at least 7 characters long.
  std::string_view value = inner.substr(kOpen.size(), inner.size() - kOpen.size() - 1);
  int64_t parts[3] = {0, 0, 0};
  int part = 0;
  bool digit = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c >= '0' && c <= '9') {
      // Tested before the next digit is added, so a part never exceeds 10000009 and the total
      // below stays far within 64 bits.
      if (parts[part] > 1'000'000) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
      digit = true;
    } else if (c == ':' && digit && part < 2) {
      ++part;
      digit = false;
    } else if (c == '.' && digit && part == 2) {
      // The rest is not read: "0:24:58.7" gives 1498.
      break;
    } else {
      return std::nullopt;
    }
  }
  // digit is false again after each colon, so "1:05:" fails here although it has both colons.
  if (part != 2 || !digit || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  const int64_t total = parts[0] * 3600 + parts[1] * 60 + parts[2];
  if (total > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(total);
}

std::string DurationTag(int32_t seconds) { return ClockText(seconds); }

}  // namespace

std::string TimeControlForm(const clock::TimeControl& tc, Player p) {
  const int32_t first = tc.FirstPeriodTime[p], second = tc.SecondPeriodTime[p];
  if (tc.ClockType == clock::kHourglass) return "*" + std::to_string(first);
  // A delay is no increment, so it is left out here and ClockTags writes it in tags of its own.
  const int32_t bonus = clock::UsesDelay(tc.ClockType) ? 0 : tc.BonusTime[p];
  const std::string increment = bonus > 0 ? "+" + std::to_string(bonus) : std::string();
  // Without a move count or a second time there is nothing to put around the "/" and ":", and the
  // first period is written alone.
  if (clock::HasSecondPeriod(tc.ClockType) && second > 0 && tc.MovesFirstPeriod > 0) {
    return std::to_string(tc.MovesFirstPeriod) + "/" + std::to_string(first) + increment + ":" +
           std::to_string(second) + increment;
  }
  return std::to_string(first) + increment;
}

std::vector<PgnTag> ClockTags(const clock::TimeControl& tc) {
  std::vector<PgnTag> tags;
  const std::string white = TimeControlForm(tc, Player::White),
                    black = TimeControlForm(tc, Player::Black);
  // The written forms are compared, so players who differ only in their delay share one
  // TimeControl tag and get WhiteDelay and BlackDelay below.
  if (white == black) {
    tags.emplace_back("TimeControl", white);
  } else {
    tags.emplace_back("WhiteClock", DurationTag(tc.FirstPeriodTime[Player::White]));
    tags.emplace_back("BlackClock", DurationTag(tc.FirstPeriodTime[Player::Black]));
  }
  if (clock::UsesDelay(tc.ClockType)) {
    tags.emplace_back("DelayMode", tc.ClockType == clock::kDelay ? "Simple" : "Bronstein");
    if (tc.BonusTime[Player::White] == tc.BonusTime[Player::Black]) {
      tags.emplace_back("Delay", std::to_string(tc.BonusTime[Player::White]));
    } else {
      tags.emplace_back("WhiteDelay", std::to_string(tc.BonusTime[Player::White]));
      tags.emplace_back("BlackDelay", std::to_string(tc.BonusTime[Player::Black]));
    }
  }
  return tags;
}

std::size_t MoveCount(std::string_view movetext) {
  const std::vector<Token> tokens = Tokens(movetext);
  return static_cast<std::size_t>(std::count_if(
      tokens.begin(), tokens.end(), [](const Token& t) { return t.Kind == TokenKind::Move; }));
}

std::string ClockComment(int32_t seconds) { return "{[%clk " + ClockText(seconds) + "]}"; }

std::string WithClockComments(std::string_view movetext, const std::vector<int32_t>& clocks) {
  std::string out;
  size_t copied = 0;
  size_t move = 0;
  for (const Token& t : Tokens(movetext)) {
    if (t.Kind != TokenKind::Move) continue;
    // The index advances for a skipped move too, which keeps the readings aligned: with clocks
    // {-1, 1498} the first move gets no comment and the second gets 0:24:58.
    const size_t k = move++;
    if (k >= clocks.size() || clocks[k] < 0) continue;
    // Copies from the end of the last commented move to the end of this one, so everything in
    // between passes through unchanged.
    out.append(movetext.substr(copied, t.End - copied));
    out += " " + ClockComment(clocks[k]);
    copied = t.End;
  }
  out.append(movetext.substr(copied));
  return out;
}

MovetextClocks ReadPgnMovetextAndClocks(std::string_view fileText) {
  // The tag section: its lines, then the empty lines that end it.
  size_t at = 0;
  // Gives the start of the next line, or the end of the file. The result always lies past `from`,
  // so both loops below come to an end.
  const auto lineEnd = [&](size_t from) {
    const size_t nl = fileText.find('\n', from);
    return nl == std::string_view::npos ? fileText.size() : nl + 1;
  };
  while (at < fileText.size()) {
    size_t first = at;
    while (first < fileText.size() && (fileText[first] == ' ' || fileText[first] == '\t')) ++first;
    if (first >= fileText.size() || fileText[first] != '[') break;
    at = lineEnd(at);
  }
  while (at < fileText.size()) {
    const size_t end = lineEnd(at);
    const std::string_view line = fileText.substr(at, end - at);
    if (!std::all_of(line.begin(), line.end(), IsBlank)) break;
    at = end;
  }
  std::string_view text = fileText.substr(at);
  if (text.ends_with("\r\n")) text.remove_suffix(2);

  MovetextClocks read;
  size_t copied = 0;
  for (const Token& t : Tokens(text)) {
    if (t.Kind == TokenKind::Move) {
      read.Clocks.push_back(-1);
    } else if (t.Kind == TokenKind::Comment) {
      const auto seconds = ClockOfComment(text.substr(t.Begin, t.End - t.Begin));
      // Other comments stay in the movetext: copied does not move, so the next append takes them
      // along.
      if (!seconds) continue;
      // A second clock comment after the same move replaces the first value. One before the first
      // move is taken out and its value dropped.
      if (!read.Clocks.empty()) read.Clocks.back() = *seconds;
      size_t cut = t.Begin;
      // When a comment opens the text, cut and copied are both 0, and the first test keeps
      // text[cut - 1] inside the text. Otherwise one blank goes with the comment, so "e4 {[%clk
      // 0:25:00]} e5" becomes "e4 e5".
      if (cut > copied && text[cut - 1] == ' ') --cut;
      read.Movetext.append(text.substr(copied, cut - copied));
      copied = t.End;
    }
  }
  read.Movetext.append(text.substr(copied));
  return read;
}

std::string ClockPgnFileText(const GameTags& tags, const clock::TimeControl& tc,
                             const clock::ClockState& state, const scoresheet::Movetext& movetext,
                             const std::string& result) {
  // The movetext and the pending move without any result, commented, and
  // the result after them.
  const std::string moves = PgnMovetextLine(movetext.Recorded, movetext.Pending.Text, "");
  std::vector<int32_t> clocks = movetext.Clocks;
  if (!movetext.Pending.Text.empty() && state.TimerId <= 1) {
    // Fills up with -1, or cuts, to one entry per recorded move, so the value pushed next falls on
    // the pending move. Three recorded moves with two readings become two readings, -1 and the
    // pending move's clock.
    clocks.resize(MoveCount(movetext.Recorded), -1);
    // The pending move has not been pressed, so the side to move is still the one that made it.
    clocks.push_back(state.ClockValue[state.WhiteToMove ? Player::White : Player::Black]);
  }
  std::string text = PgnFileText(tags, WithClockComments(moves, clocks) + result);

  std::string extra;
  for (const auto& [name, value] : ClockTags(tc)) extra += "[" + name + " \"" + value + "\"]\r\n";
  // The roster's tags end at the first empty line.
  const size_t blank = text.find("\r\n\r\n");
  // blank points at the CR LF ending the last roster tag. Two characters further the empty line
  // starts, and the new tags, each with its own CR LF, go in before it.
  if (blank != std::string::npos) text.insert(blank + 2, extra);
  return text;
}

std::optional<std::string> CurrentGamePgn(const clock::TimeControl& tc,
                                          const clock::ClockState& state,
                                          const scoresheet::Movetext& moves,
                                          const ByPlayer<std::string>& playerNames,
                                          const scoresheet::MoveList& white,
                                          const scoresheet::MoveList& black, const GameDate& date) {
  if (!moves.Complete) return std::nullopt;
  const GameTags tags{playerNames, date, ResultTag(white, black)};
  const ScoreMovetext movetext = BuildScoreMovetext(white, black);
  // The movetext's result is empty when White's list is empty and no result was written. The tag's
  // value then ends the line, so the game still closes with a result.
  const std::string result = movetext.Result.empty() ? tags.Result : movetext.Result;
  return ClockPgnFileText(tags, tc, state, moves, result);
}

}  // namespace kronopax::games
