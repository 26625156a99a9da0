// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how fast the score-file reader reads a .cgn, in milliseconds per
// MiB, for regular games and for texts made to be slow, side by side with a
// baseline: a position-by-position reader (a window search from every
// character, each row inserted at its move number). Run by hand:
//   build/test/bench/score_file_reader/score_file_reader
// The baseline only reads the smaller texts: it is quadratic on some.

#include <unistd.h>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "games/game_files.h"
#include "games/game_formats.h"
#include "scoresheet/move_rows.h"

namespace {

using kronopax::scoresheet::MoveList;

namespace baseline {

namespace scoresheet = kronopax::scoresheet;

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

std::u32string Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// The characters of `s` from the 1-based position `start`, at most `count`;
// what lies before the first or after the last character is not there.
std::u32string Mid(const std::u32string& s, int64_t start, int64_t count) {
  if (start < 1) {
    count += start - 1;
    start = 1;
  }
  const auto size = static_cast<int64_t>(s.size());
  if (count <= 0 || start > size) return {};
  return s.substr(static_cast<size_t>(start - 1),
                  static_cast<size_t>(std::min(count, size - start + 1)));
}

// Blanks only, on both sides.
template <typename Text>
Text Trim(const Text& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == Text::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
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

std::array<MoveList, 2> ParseByPositions(std::string_view text) {
  const std::u32string s = Decode(text);
  const auto length = static_cast<int64_t>(s.size());
  std::array<MoveList, 2> lists;
  MoveList& white = lists[0];
  MoveList& black = lists[1];

  const size_t first = s.find(U"1. ", AfterTagSection(s));
  const int64_t p0 = first == std::u32string::npos ? length + 1 : static_cast<int64_t>(first) + 1;
  int64_t n = 1;
  for (int64_t i = p0; i <= length; ++i) {
    if (Mid(s, i, 2) == U". " && Mid(s, i - 1, 1) != U".") {
      const std::u32string number = Wide(std::to_string(n));
      const std::u32string next = Wide(std::to_string(n + 1));
      const auto digits = static_cast<int64_t>(number.size());

      // White's row ends where Black's move, a result or the final " *"
      // begins. The draw's and the results' four-character forms are
      // compared over their own four characters, so that they end a row of
      // move 10 or later as they end one of moves 1 to 9.
      int64_t j = i;
      int64_t L = 0;
      for (; j <= i + 14; ++j) {
        const std::u32string t = Mid(s, j, digits + 3);
        const std::u32string four = Mid(s, j, 4);
        if (t == number + U"..." || four == U"1/2-" || four == U"0-1 " || four == U"1-0 " ||
            t == U"1/2" || t == U"0-1" || t == U"1-0") {
          L = j - i;
          break;
        }
        if (t == U" *") {
          L = j - i + 1;
          break;
        }
      }
      // With no terminator j stands one past the window, as the search left it.
      const std::string whiteRow = Encode(Trim(Mid(s, i - digits, digits + L - 1)));
      if (!whiteRow.empty()) {
        white.InsertAt(static_cast<int>(n - 1), whiteRow);
        white.SelectLast();
      }

      // Black's row ends where White's next move, a result or " *" begins.
      // A result is known by its first two characters after a blank, for
      // every move number: the "1-" of a move from the first rank ("d1-h5")
      // ends nothing. The segment starts with the move number, so its window
      // grows by the number's digits beyond the first: "10... e7xd8=Q+ 11."
      // fits as "9... e7xd8=Q+ 10." does.
      int64_t L2 = 0;
      for (int64_t k = j; k <= j + 13 + digits; ++k) {
        const std::u32string t = Mid(s, k, static_cast<int64_t>(next.size()) + 1);
        const std::u32string two = Mid(s, k, 2);
        const bool resultBegins =
            Mid(s, k - 1, 1) == U" " && (two == U"1/" || two == U"0-" || two == U"1-");
        if (t == next + U"." || resultBegins) {
          L2 = k - j;
          break;
        }
        if (t == U" *") {
          L2 = k - j + 1;
          break;
        }
      }
      if (L2 >= 6) {
        const std::u32string row = number + U"." + Mid(s, j + digits + 3, L2 - digits - 3);
        black.InsertAt(static_cast<int>(n - 1), Encode(Trim(row)));
        black.SelectLast();
      }
      ++n;
    } else if (i > p0) {
      if (Mid(s, i, 2) == U"-1" && Mid(s, i - 1, 3) == U"0-1") {
        white.Append(scoresheet::kBlackWins);
        white.SelectLast();
      } else if (Mid(s, i, 2) == U"-0" && Mid(s, i - 1, 3) == U"1-0") {
        black.Append(scoresheet::kWhiteWins);
        black.SelectLast();
      } else if (Mid(s, i, 7) == U"1/2-1/2") {
        white.Append(scoresheet::kDrawResult);
        white.SelectLast();
        black.Append(scoresheet::kDrawResult);
        black.SelectLast();
      }
    }
  }
  return lists;
}

}  // namespace baseline

const std::string kTags =
    "[Event \"\"]\r\n[Site \"\"]\r\n[Date \"2024-03-09\"]\r\n[Round \"\"]\r\n"
    "[White \"Ann\"]\r\n[Black \"Bob\"]\r\n[Result \"*\"]\r\n\r\n";

// `unit` repeated after the tag section while it fits in `bytes`, then the
// final "*" of a game without result.
std::string Filled(const std::function<std::string(int)>& unit, std::size_t bytes) {
  std::string text = kTags;
  for (int n = 1;; ++n) {
    const std::string next = unit(n);
    if (text.size() + next.size() + 1 > bytes) break;
    text += next;
  }
  return text + "*";
}

struct Input {
  const char* name;
  std::function<std::string(int)> unit;
};

const Input kInputs[] = {
    // A long regular game, as the program writes it.
    {"regular_game",
     [](int n) {
       const std::string m = std::to_string(n);
       return m + ". e2-e4 " + m + "... e7-e5 ";
     }},
    // One move, then results, then moves: every move row goes in before the
    // results.
    {"results_then_moves",
     [](int n) {
       if (n == 1) return std::string("1. e2-e4 1... e7-e5 ");
       return n < 30000 ? std::string("0-1 ") : std::to_string(n) + ". e2-e4 ";
     }},
    // A move begins at every ". ".
    {"dots", [](int) { return std::string(". "); }},
    // Blanks only.
    {"blanks", [](int) { return std::string(64, ' '); }},
};

double MillisecondsPerMiB(const std::function<void()>& read, std::size_t bytes) {
  const auto start = std::chrono::steady_clock::now();
  read();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / (static_cast<double>(bytes) / (1 << 20));
}

}  // namespace

int main() {
  constexpr std::size_t kSmall = 128u << 10;
  constexpr std::size_t kLarge = kronopax::games::kMaxTextFileBytes;
  std::printf("%-20s %12s %14s %14s %6s\n", "input", "rows", "baseline_128K", "reader_128K",
              "same");
  for (const Input& input : kInputs) {
    const std::string small = Filled(input.unit, kSmall);
    std::array<MoveList, 2> before, after;
    const double old =
        MillisecondsPerMiB([&] { before = baseline::ParseByPositions(small); }, small.size());
    const double now =
        MillisecondsPerMiB([&] { after = kronopax::games::ParseScoreFile(small); }, small.size());
    const auto rows = static_cast<std::size_t>(before[0].ListCount() + before[1].ListCount());
    // A game gives the same lists in both; the crafted texts may not (rows now
    // follow the text and stop at 10000 per list).
    const bool same = before[0].Rows() == after[0].Rows() && before[1].Rows() == after[1].Rows();
    std::printf("%-20s %12zu %11.1f ms/MiB %9.1f ms/MiB %6s\n", input.name, rows, old, now,
                same ? "yes" : "no");
  }

  // The read limit, through the file as a load reads it.
  std::printf("\n%-20s %14s %14s\n", "input", "reader_16MiB", "load_16MiB_ms");
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("kronopax-bench-" + std::to_string(::getpid()) + ".cgn");
  for (const Input& input : kInputs) {
    const std::string large = Filled(input.unit, kLarge);
    const double perMiB =
        MillisecondsPerMiB([&] { (void)kronopax::games::ParseScoreFile(large); }, large.size());
    std::ofstream(file, std::ios::binary) << large;
    const double whole = MillisecondsPerMiB(
        [&] {
          const auto text = kronopax::games::ReadTextFile(file.string());
          if (text) (void)kronopax::games::ParseScoreFile(*text);
        },
        1 << 20);
    std::printf("%-20s %9.1f ms/MiB %14.0f\n", input.name, perMiB, whole);
  }
  std::filesystem::remove(file);
  return 0;
}
