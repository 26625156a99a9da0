// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/text.h"

#include <gtest/gtest.h>

namespace kronopax::io {
namespace {

// Rows and names are trimmed of blanks only: a tab or a line end is part of
// them, while replay files are trimmed of any white space.
TEST(TextTest, TrimmingTakesOnlyItsOwnBlanksFromBothEnds) {
  const struct {
    std::string_view text, blanks, whiteSpace;
  } kCases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"e2-e4", "e2-e4", "e2-e4"},
      {"  1. e2-e4  ", "1. e2-e4", "1. e2-e4"},
      {"\t0-1\r\n", "\t0-1\r\n", "0-1"},
      {" \t \n ", "\t \n", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TrimBlanks(c.text), c.blanks) << '"' << c.text << '"';
    EXPECT_EQ(TrimWhiteSpace(c.text), c.whiteSpace) << '"' << c.text << '"';
  }
}

// The game files write the year first, the printed move list the day first;
// both fill to their widths and keep wider values whole.
TEST(TextTest, DatesInEitherOrderFillEachPartToItsWidth) {
  EXPECT_EQ(DateText({2026, 3, 9}, DateOrder::YearFirst, '.'), "2026.03.09");
  EXPECT_EQ(DateText({2026, 3, 9}, DateOrder::DayFirst, '/'), "09/03/2026");
  EXPECT_EQ(DateText({987, 12, 31}, DateOrder::YearFirst, '-'), "0987-12-31");
  EXPECT_EQ(DateText({12345, 1, 1}, DateOrder::DayFirst, '.'), "01.01.12345");
  const CalendarDate today = Today();
  EXPECT_GE(today.Year, 2024);
  EXPECT_TRUE(today.Month >= 1 && today.Month <= 12 && today.Day >= 1 && today.Day <= 31);
}

}  // namespace
}  // namespace kronopax::io
