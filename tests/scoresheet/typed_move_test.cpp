// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/typed_move.h"

#include <gtest/gtest.h>

#include <string>

#include "io/text.h"
#include "scoresheet/move_rows.h"

namespace kronopax::scoresheet {
namespace {

// Checks typed move entry in two halves: NormaliseTypedMove, which turns a whole typed text into
// the score sheet's form, and MoveEditBox, which judges keys and texts as they come in. The first
// half is a table of pairs. The box tests call FilterMoveKey alone, then TypeKey and SetText in
// sequences, since the box falls back to the last text it accepted.
TEST(NormaliseTypedMove, NamedTextsAndCharacterRules) {
  struct Case {
    std::string typed, row;
  } cases[] = {
      {"O-O", "O-O"},
      {"o-o", "O-O"},
      {"0-0", "O-O"},
      {"o-o+", "O-O+"},
      {"0-0+", "O-O+"},
      {"O-o-O", "O-O-O"},
      {"0-0-0", "O-O-O"},
      {"0-0-0+", "O-O-O+"},
      {"1-0", kWhiteWins},
      {"0-1", kBlackWins},
      {"1/2-1/2", kDrawResult},
      {"", "?\?-?\?"},
      {"e2-e4-e6-e", "?\?-?\?"},
      {"E2-E4", "e2-e4"},
      {"e7-e8=q+", "e7-e8=Q+"},
      {"e5xd6ep", "e5xd6ep"},
      {"e9-a1", "e?-a1"},
      {"e2e4", "e2-?"},
      {"g8f6", "g8-?"},
      {"e2.e4", "e2-e4"},
      {"e2-e4!!", "e2-e4!!"},
      {"e7-e8=P", "e7-e8=?"},
      {"e2-e4#!?", "e2-e4#!?"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormaliseTypedMove(c.typed), c.row) << c.typed;
}

TEST(MoveEditBox, KeyFilterKeepsOnlyMoveCharacters) {
  // A new box for each key keeps one key's result from depending on those before it.
  for (char c : std::string("abcdefghABCDEFGHqrbnQRBN123456789oO-x=ep+#?!")) {
    MoveEditBox box;
    EXPECT_EQ(box.FilterMoveKey(c), c) << c;
  }
  for (char c : std::string("0Kk /iz\t")) {
    MoveEditBox box;
    EXPECT_EQ(box.FilterMoveKey(c), 0) << c;
  }
  MoveEditBox box;
  EXPECT_EQ(box.FilterMoveKey(io::kBackspace), io::kBackspace);
}

TEST(MoveEditBox, EightCharactersFitANinthIsUndone) {
  MoveEditBox box;
  for (char c : std::string("e7-e8=Q+")) box.TypeKey(c);
  EXPECT_EQ(box.Text, "e7-e8=Q+");
  box.TypeKey('!');
  EXPECT_EQ(box.Text, "e7-e8=Q+");
  // A full box must still take a backspace, or its text could not be corrected.
  box.TypeKey(io::kBackspace);
  EXPECT_EQ(box.Text, "e7-e8=Q");
}

TEST(MoveEditBox, ChangeRule) {
  MoveEditBox box;
  box.SetText("e2-e4");
  EXPECT_EQ(box.ToolTip, "e2-e4");
  box.SetText("a pasted text");  // a blank empties the box
  EXPECT_EQ(box.Text, "");
  box.SetText("g1-f3");
  box.SetText("g1-f3-g5-h7");  // too long: back to the last accepted text
  EXPECT_EQ(box.Text, "g1-f3");
  // Five of eight characters are used, so length does not stop this key: the filter refuses 0.
  box.TypeKey('0');
  EXPECT_EQ(box.Text, "g1-f3");
}

}  // namespace
}  // namespace kronopax::scoresheet
