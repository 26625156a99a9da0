// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text helpers shared by the modules: blanks, numbers, dates, the result
// rows' padding and the key codes a text box filters.

#include <string>
#include <string_view>

namespace kronopax::io {

// Decimal, zero-filled on the left to a width ("07", "10", "2026"); wider
// values keep every digit.
std::string ZeroFilled(long long value, int width);

// A day of the calendar, as the game files and the printed move list write it.
struct CalendarDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  bool operator==(const CalendarDate&) const = default;
};
// The local date of this moment.
CalendarDate Today();

enum class DateOrder { YearFirst, DayFirst };
// "2026.12.31" (YearFirst, '.') or "31/12/2026" (DayFirst, '/'): the year
// four digits, the month and the day two.
std::string DateText(const CalendarDate& date, DateOrder order, char separator);

// `s` without the blanks (spaces only) at either end; empty when it holds
// nothing else.
std::string_view TrimBlanks(std::string_view s);
// The same for any white space (blanks, tabs, line ends).
std::string_view TrimWhiteSpace(std::string_view s);

// The blanks before a result in a move-list row: ten before "1-0" and
// "0-1", seven before "1/2-1/2".
inline constexpr std::string_view kResultPad10 = "          ";
inline constexpr std::string_view kResultPad7 = "       ";

// The key code of Backspace, which every text box lets through.
inline constexpr int kBackspace = 8;

}  // namespace kronopax::io
