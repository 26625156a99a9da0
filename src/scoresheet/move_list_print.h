// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed form of the score sheet's move lists: the players, the date and
// both lists side by side, Black's column starting at column 40. Lines end
// with CR LF. Example, Anna against Ben after two moves each:
//
//   White: Anna
//
//   Black: Ben
//
//   Date: 17/12/2026
//
//
//   White                                  Black
//
//   1. e2-e4                               1... e7-e5
//   2. g1-f3                               2... b8-c6
//
// When White is a move ahead, his last row ends the text alone, without a
// line end.

#include <array>
#include <optional>
#include <string>

#include "clock/clock_engine.h"
#include "clock/shared_texts.h"
#include "io/text.h"
#include "scoresheet/move_list.h"

namespace kronopax::scoresheet {

// Black's rows start after this many columns.
inline constexpr std::size_t kPrintColumn = 39;

// The text itself; the headings "White", "Black" and "Date" are the shared
// messages WhiteHeading, BlackHeading and DateHeading. The date shows as
// dd, mm and yyyy joined by `separator`.
std::string MoveListPrintText(const clock::SharedTexts& texts, const ByPlayer<std::string>& names,
                              const io::CalendarDate& date, char separator, const MoveList& white,
                              const MoveList& black);

// What Print prints: nothing while the score sheet is hidden or both lists
// are empty; otherwise the lists get their placeholder rows first.
std::optional<std::string> PrintMoveListText(clock::ClockEngine& engine,
                                             const io::CalendarDate& today, char separator = '/');

}  // namespace kronopax::scoresheet
