// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of move-list rows. A row's position in its list is its move
// number; the number in the text is never padded.
//   MoveRow         "12. e7-e8=Q", "5. O-O", optionally ending in "+" or "#"
//   PlaceholderRow  "7. ??-??"      a move made on the clock only
//   ResultRow       ten blanks and "1-0" or "0-1", seven blanks and "1/2-1/2"

#include <string>

#include "io/text.h"

namespace kronopax::scoresheet {

inline const std::string kWhiteWins = std::string(io::kResultPad10) + "1-0";
inline const std::string kBlackWins = std::string(io::kResultPad10) + "0-1";
inline const std::string kDrawResult = std::string(io::kResultPad7) + "1/2-1/2";

inline std::string MoveRow(int number, const std::string& text) {
  return std::to_string(number) + ". " + text;
}
inline std::string PlaceholderRow(int number) { return MoveRow(number, "?\?-?\?"); }

// One of the three result rows, exactly (a typed "12.           1-0" is not).
inline bool IsResultRow(const std::string& row) {
  return row == kWhiteWins || row == kBlackWins || row == kDrawResult;
}
// The game is over when a list's last row is a mate or a result.
inline bool IsGameEndRow(const std::string& row) {
  return (!row.empty() && row.back() == '#') || IsResultRow(row);
}

}  // namespace kronopax::scoresheet
