// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/notation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace kronopax::scoresheet {
namespace {

// A board from "WR a1"-style entries; every other square is empty.
Board BoardWith(std::initializer_list<const char*> pieces) {
  Board b;
  for (const std::string p : pieces) {
    // In "WR a1" the characters 0 and 1 are the piece code, 3 is the file letter and 4 the rank
    // digit: 'a' gives file 1 and '1' gives rank 1. The entry must have exactly this shape, since
    // nothing checks it.
    b.SetCode(MakeSquare(p[3] - 'a' + 1, p[4] - '0'), p.substr(0, 2));
  }
  return b;
}

SquareIndex Sq(const char* name) { return MakeSquare(name[0] - 'a' + 1, name[1] - '0'); }

// A square's index is ten times its file plus its rank, so e2 is 5 * 10 + 2 = 52. Index 5 would
// have file 0 and 91 file 9, and such an index gets an empty name.
TEST(SquareName, FileLetterThenRankDigit) {
  EXPECT_EQ(SquareName(52), "e2");
  EXPECT_EQ(SquareName(11), "a1");
  EXPECT_EQ(SquareName(88), "h8");
  EXPECT_EQ(SquareName(0), "");
  EXPECT_EQ(SquareName(5), "");
  EXPECT_EQ(SquareName(91), "");
}

TEST(SeparatorFor, ByMoveKind) {
  EXPECT_EQ(SeparatorFor(kPlainMove), "-");
  EXPECT_EQ(SeparatorFor(kCapture), "x");
  EXPECT_EQ(SeparatorFor(kEnPassant), "x");
  EXPECT_EQ(SeparatorFor(kLongCastling), "");
  EXPECT_EQ(SeparatorFor(kShortCastling), "");
  EXPECT_EQ(SeparatorFor(kNoMove), "");
}

// The blank before a removed result stays, ready for the next move, while a blank after the result
// means the text does not end in one and is left alone.
TEST(TrimTrailingResult, OnlyAResultAtTheVeryEndGoes) {
  struct Case {
    std::string before, after;
  } cases[] = {
      {"1. e4 e5 *", "1. e4 e5 "},
      {"1. e4 e5 1-0", "1. e4 e5 "},
      {"1. e4 e5 0-1", "1. e4 e5 "},
      {"1. e4 e5 1/2-1/2", "1. e4 e5 "},
      {"1. e4 e5 1-0 ", "1. e4 e5 1-0 "},
      {"1. e4 e5 ", "1. e4 e5 "},
      {"", ""},
  };
  // The loop takes a copy because the function changes its argument in place.
  for (auto c : cases) {
    TrimTrailingResult(c.before);
    EXPECT_EQ(c.before, c.after);
  }
}

// SAN disambiguation, judged on the position before the move.
struct DisambiguationCase {
  const char* name;
  // The move itself is not made on this board: the mover still stands on its from square and can
  // block a rival behind it.
  Board before;
  const char* from;
  const char* to;
  std::string expected;
};

// A rival is another piece of the same kind and colour that could also go to the target. The file
// letter is preferred, then the rank digit, then both: for the queen going from h4 to e1, the one
// on e4 shares her rank and the one on h1 her file, so neither alone is enough and "h4" is
// written.
TEST(Disambiguation, StandardSanOnLegalRivalsOnly) {
  const DisambiguationCase cases[] = {
      {"rooks on one file take the rank", BoardWith({"WR a1", "WR a5"}), "a1", "a3", "1"},
      {"a rook behind the mover is no rival", BoardWith({"WR a1", "WR a2"}), "a2", "a5", ""},
      {"rook along the first rank", BoardWith({"WR c3", "WR a1"}), "c3", "c1", "c"},
      {"bishops on one diagonal", BoardWith({"WB e5", "WB a1"}), "e5", "c3", "e"},
      {"knights", BoardWith({"WN g5", "WN c3"}), "g5", "e4", "g"},
      {"a knight that cannot jump there", BoardWith({"WN g5", "WN c4"}), "g5", "e4", ""},
      {"a rival of the other colour", BoardWith({"WN g5", "BN c3"}), "g5", "e4", ""},
      {"three queens need file and rank", BoardWith({"WQ h4", "WQ e4", "WQ h1"}), "h4", "e1", "h4"},
      {"a blocked rook", BoardWith({"WR a1", "WB e1", "WR h1"}), "a1", "d1", ""},
      {"an open line", BoardWith({"WR a1", "WR h1"}), "a1", "d1", "a"},
      {"a pinned knight", BoardWith({"WK c1", "WN d2", "BB g5", "WN h2"}), "h2", "f3", ""},
      {"the same knight not pinned", BoardWith({"WK c1", "WN d2", "WN h2"}), "h2", "f3", "h"},
      {"a pin by a piece of its own colour is none",
       BoardWith({"WK c1", "WN d2", "WB g5", "WN h2"}), "h2", "f3", "h"},
      {"a pinned rook moving along the pin stays a rival",
       BoardWith({"WK e1", "WR e4", "BR e8", "WR a6"}), "a6", "e6", "a"},
      {"a pinned rook leaving the pin line", BoardWith({"WK a4", "WR c4", "BQ h4", "WR c8"}), "c8",
       "c6", ""},
      {"the king already in line with a checker is no pin",
       BoardWith({"WK e1", "BR e3", "WR e5", "WR a7"}), "a7", "e7", "a"},
      {"black pieces too", BoardWith({"BN b8", "BN f6"}), "b8", "d7", "b"},
  };
  for (const auto& c : cases) {
    const auto rivals = RivalPieces(c.before, Sq(c.from), Sq(c.to));
    EXPECT_EQ(DisambiguationFor(Sq(c.from), rivals), c.expected) << c.name;
  }
}

// In both positions the second piece could reach the target too, yet no rival is reported.
TEST(Disambiguation, PawnsAndKingsAreNeverDisambiguated) {
  EXPECT_TRUE(RivalPieces(BoardWith({"WP e4", "WP c4"}), Sq("e4"), Sq("d5")).empty());
  EXPECT_TRUE(RivalPieces(BoardWith({"WK e1", "WK g1"}), Sq("e1"), Sq("f1")).empty());
}

}  // namespace
}  // namespace kronopax::scoresheet
