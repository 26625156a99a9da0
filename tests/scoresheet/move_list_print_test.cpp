// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/move_list_print.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../clock/clock_fakes.h"
#include "../clock/sheet_beside.h"
#include "clock/clock_engine.h"
#include "scoresheet/move_rows.h"

namespace kronopax::scoresheet {
namespace {

// Builds a list by appending the rows in order, so the printing function can be tested without a
// score sheet.
scoresheet::MoveList ListOf(const std::vector<std::string>& rows) {
  scoresheet::MoveList list;
  for (const auto& row : rows) list.Append(row);
  return list;
}

// Members are built in the order they are declared and destroyed in reverse. The clock therefore
// exists before the timer that takes it, and the sheet goes before the engine it was built on;
// keep that order when adding a member.
class MoveListPrintTest : public ::testing::Test {
 protected:
  MoveListPrintTest() : timer(monotonic), engine({sound, messages, timer, monotonic}) {
    engine.Texts().MessageTexts[texts::MessageText::WhiteHeading] = "White";
    engine.Texts().MessageTexts[texts::MessageText::BlackHeading] = "Black";
    engine.Texts().MessageTexts[texts::MessageText::DateHeading] = "Date";
    engine.Options().PlayerNames = {"Anna", "Ben"};
  }
  std::string Text(const std::vector<std::string>& white, const std::vector<std::string>& black,
                   char separator = '.') {
    return MoveListPrintText(engine.Texts(), {"Anna", "Ben"}, {2026, 12, 17}, separator,
                             ListOf(white), ListOf(black));
  }

  clock::testing::FakeClock monotonic;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::ClockEngine engine;
  // Built at once on the engine, but optional, so that a test can take the sheet away with reset.
  std::optional<clock::testing::SheetBeside> sheet{std::in_place, engine};
};

const std::string kHead =
    "White: Anna\r\n\r\nBlack: Ben\r\n\r\nDate: 17.12.2026\r\n\r\n\r\n"
    "White                                  Black\r\n\r\n";

TEST_F(MoveListPrintTest, TwoMovesEachGiveTheHeadingsAndTwoRows) {
  EXPECT_EQ(Text({"1. e2-e4", "2. g1-f3"}, {"1... e7-e5", "2... b8-c6"}),
            kHead +
                "1. e2-e4                               1... e7-e5\r\n"
                "2. g1-f3                               2... b8-c6\r\n");
  // Ties the literal heading above to the column constant: 5 letters and 34 blanks make column 39,
  // where Black's text begins.
  EXPECT_EQ(std::string("White").size() + 34, kPrintColumn);
}

// A full pair of rows ends with a line end, but a last row of White without an answer gets neither
// padding nor line end.
TEST_F(MoveListPrintTest, WhiteAMoveAheadEndsWithHisRowAlone) {
  EXPECT_EQ(Text({"1. e2-e4", "2. g1-f3"}, {"1... e7-e5"}),
            kHead + "1. e2-e4                               1... e7-e5\r\n2. g1-f3");
  EXPECT_EQ(Text({"1. e2-e4"}, {}), kHead + "1. e2-e4");
}

// White's row is filled up to column 39: 38 characters get one blank, 39 get none, and 41 push
// Black's text to the right instead of being cut.
TEST_F(MoveListPrintTest, RowsOf39CharactersOrMoreGetNoBlanks) {
  const std::string row39(39, 'x');
  const std::string row41(41, 'y');
  EXPECT_EQ(Text({row39, row41}, {"1... e7-e5", "2... b8-c6"}),
            kHead + row39 + "1... e7-e5\r\n" + row41 + "2... b8-c6\r\n");
  const std::string row38(38, 'z');
  EXPECT_EQ(Text({row38}, {"1... e7-e5"}), kHead + row38 + " 1... e7-e5\r\n");
}

TEST_F(MoveListPrintTest, TheDateHasTwoDigitDayAndMonth) {
  const std::string text = MoveListPrintText(engine.Texts(), {"A", "B"}, {2025, 3, 7}, '/',
                                             ListOf({"1. e2-e4"}), ListOf({}));
  EXPECT_NE(text.find("\r\nDate: 07/03/2025\r\n\r\n\r\n"), std::string::npos) << text;
}

TEST_F(MoveListPrintTest, NothingIsPrintedWithoutAShownSheetWithRows) {
  EXPECT_FALSE(PrintMoveListText(engine, {2026, 12, 17}));  // both lists empty
  sheet->white.Append("1. e2-e4");
  // A hidden sheet prints nothing even though its list now has a row.
  sheet->model.SetVisible(false);
  EXPECT_FALSE(PrintMoveListText(engine, {2026, 12, 17}));
  sheet.reset();
  EXPECT_FALSE(PrintMoveListText(engine, {2026, 12, 17}));
}

TEST_F(MoveListPrintTest, MovesPlayedOnTheClockOnlyArePrintedAsPlaceholders) {
  sheet->white.Append("1. e2-e4");
  // White stands on move 2 with one row and Black on move 1 with none, so each list is one row
  // short. Printing fills the lists of the sheet itself, as the row checks below show, and not
  // just the printed text.
  engine.State().MoveNumbers = {2, 1};
  const auto text = PrintMoveListText(engine, {2026, 12, 17});
  ASSERT_TRUE(text);
  EXPECT_EQ(sheet->white.Rows(),
            (std::vector<std::string>{"1. e2-e4", scoresheet::PlaceholderRow(2)}));
  EXPECT_EQ(sheet->black.Rows(), (std::vector<std::string>{scoresheet::PlaceholderRow(1)}));
  // White has two rows and Black one, so the text ends with White's placeholder and no line end
  // after it.
  EXPECT_TRUE(text->ends_with("\r\n" + scoresheet::PlaceholderRow(2))) << *text;
  EXPECT_NE(text->find("Date: 17/12/2026"), std::string::npos);
}

}  // namespace
}  // namespace kronopax::scoresheet
