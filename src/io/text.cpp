// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/text.h"

#include <cstdio>
#include <ctime>

namespace kronopax::io {

namespace {

// Trims views, zero-fills numbers and builds date text from them; both trims share one helper and
// return a view into the caller's characters, so the result must not outlive them.
std::string_view TrimOf(std::string_view s, std::string_view blanks) {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) { return TrimOf(s, " "); }

std::string_view TrimWhiteSpace(std::string_view s) { return TrimOf(s, " \t\r\n"); }

std::string ZeroFilled(long long value, int width) {
  // The width has to stay below 32 to leave room for the terminator. A minus sign counts towards
  // it: -5 at width 3 gives "-05".
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*lld", width, value);
  return digits;
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const CalendarDate& date, DateOrder order, char separator) {
  const std::string year = ZeroFilled(date.Year, 4);
  const std::string month = ZeroFilled(date.Month, 2);
  const std::string day = ZeroFilled(date.Day, 2);
  return order == DateOrder::YearFirst ? year + separator + month + separator + day
                                       : day + separator + month + separator + year;
}

}  // namespace kronopax::io
