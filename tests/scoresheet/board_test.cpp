// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/board.h"

#include <gtest/gtest.h>

#include "piece_literals.h"

namespace kronopax::scoresheet {
namespace {

// The codes run both ways: CodeOf gives two letters, colour then role, and PieceOfCode turns them
// back into the same piece. Two colours times six roles make the 12 counted.
TEST(PieceCodes, EveryPieceReadsBackFromItsCodeAndNothingElseNamesOne) {
  int pieces = 0;
  for (const Colour colour : kPlayers) {
    for (const Role role :
         {Role::King, Role::Queen, Role::Rook, Role::Bishop, Role::Knight, Role::Pawn}) {
      const Piece piece{colour, role};
      EXPECT_EQ(CodeOf(piece).size(), 2u);
      EXPECT_EQ(PieceOfCode(CodeOf(piece)), piece) << CodeOf(piece);
      ++pieces;
    }
  }
  EXPECT_EQ(pieces, 12);
  EXPECT_EQ(CodeOf(Piece{Colour::Black, Role::Knight}), "BN");
  // Matching is exact in length, case and order: "WKK" is too long, "Wk" has a small role letter
  // and "KW" puts the role first.
  for (const char* code : {"", "O", "--", "W", "WKK", "Wk", "wK", "XY", "KW", "WO"}) {
    EXPECT_EQ(PieceOfCode(code), std::nullopt) << '"' << code << '"';
  }
}

TEST(BoardCodes, AFileCodeThatNamesNoPieceIsKeptAndStandsInTheWay) {
  Board b;
  const SquareIndex e4 = MakeSquare(5, 4), e5 = MakeSquare(5, 5);
  EXPECT_TRUE(b.IsVacant(e4));
  EXPECT_EQ(b.CodeAt(e4), "");
  b.SetCode(e4, "XY");
  EXPECT_EQ(b.PieceAt(e4), std::nullopt);
  EXPECT_FALSE(b.HasPicture(e4));
  EXPECT_FALSE(b.IsVacant(e4));
  EXPECT_EQ(b.CodeAt(e4), "XY");
  // A move carries the stored code along even when it names no piece, so e4 becomes vacant and e5
  // holds "XY".
  b.Move(e4, e5);
  EXPECT_TRUE(b.IsVacant(e4));
  EXPECT_EQ(b.CodeAt(e5), "XY");
  b.SetCode(e5, "WQ");
  EXPECT_EQ(b.PieceAt(e5), P("WQ"));
  EXPECT_EQ(b.ForeignCode(e5), "");
  b.Clear(e5);
  EXPECT_TRUE(b.IsVacant(e5));
  // Off the board nothing is stored and nothing is vacant.
  b.SetCode(0, "WK");
  EXPECT_EQ(b.CodeAt(0), "");
  EXPECT_FALSE(b.IsVacant(0));
  // Square 0 is also the answer for a king that is not on the board.
  EXPECT_EQ(b.KingSquare(Colour::White), 0);
}

TEST(CapturedTrays, EachRoleButTheKingHasItsSlots) {
  CapturedTrays trays;
  EXPECT_EQ(CapturedTrays::SlotCount(P("WQ")), 1);
  EXPECT_EQ(CapturedTrays::SlotCount(P("BN")), 2);
  EXPECT_EQ(CapturedTrays::SlotCount(P("BP")), 8);
  EXPECT_EQ(CapturedTrays::SlotCount(P("WK")), 0);
  trays.SetVisible(P("BR"), 1, true);
  // The king has no slot, so showing one is ignored and his count stays 0.
  trays.SetVisible(P("WK"), 0, true);
  EXPECT_TRUE(trays.Visible(P("BR"), 1));
  EXPECT_FALSE(trays.Visible(P("WR"), 1));
  EXPECT_EQ(trays.Count(P("BR")), 1);
  EXPECT_EQ(trays.Count(P("WK")), 0);
  trays.HideAll();
  EXPECT_EQ(trays.Count(P("BR")), 0);
}

}  // namespace
}  // namespace kronopax::scoresheet
