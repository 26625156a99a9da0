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

}  // namespace
}  // namespace kronopax::io
