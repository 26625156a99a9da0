// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The position and the captured-piece trays of the score sheet, as plain data.
//
// A square shows a piece picture exactly when a piece stands on it, and that
// picture is the piece's. What a picture element carries beyond that (its
// tool tip) lives with it: it is dropped when the element is destroyed.

#include <array>
#include <optional>
#include <vector>

#include "scoresheet/piece.h"
#include "scoresheet/square.h"

namespace kronopax::scoresheet {

class Board {
 public:
  // The piece on `square`; none on an empty square, on one that holds a
  // foreign code, and off the board.
  std::optional<Piece> PieceAt(SquareIndex square) const;
  // A square of the board that holds a piece or a foreign code (below).
  bool IsOccupied(SquareIndex square) const;
  // A square of the board that holds nothing.
  bool IsVacant(SquareIndex square) const { return IsSquare(square) && !IsOccupied(square); }
  void Place(SquareIndex square, Piece piece);
  void Clear(SquareIndex square);
  // Whatever stands on `from` goes to `to`; `from` is left empty.
  void Move(SquareIndex from, SquareIndex to);

  // A board file's cell: the piece its code names, else the code as it is.
  void SetCode(SquareIndex square, const PieceCode& code);
  // What a board file stores for the square: the piece's code, a foreign
  // code as it was read, "" for an empty square and off the board.
  PieceCode CodeAt(SquareIndex square) const;
  // A code a board file held that names no piece, kept so that the square
  // is written back as it was read; "" for none. Such a square shows no
  // picture and no one can pick it up, but it stands in the way as a piece
  // would, and a capture takes it (into no tray).
  const PieceCode& ForeignCode(SquareIndex square) const;

  // The piece picture standing on `square` (if any) and its tool tip: the
  // piece a tray gave back to that square, if it came from a tray.
  bool HasPicture(SquareIndex square) const { return PieceAt(square).has_value(); }
  std::optional<Piece> TipPiece(SquareIndex square) const;
  void SetTipPiece(SquareIndex square, std::optional<Piece> piece);
  // A picture element is destroyed: whatever it carried goes with it.
  void DestroyPicture(SquareIndex square) { SetTipPiece(square, std::nullopt); }

  // The square of the king of `colour`, or 0 when there is none.
  SquareIndex KingSquare(Colour colour) const;

 private:
  struct Content {
    std::optional<Piece> piece;
    PieceCode foreign;
  };
  std::array<Content, 89> squares_{};
  std::array<std::optional<Piece>, 89> tips_{};
};

// The roles that have a tray, in tray order.
inline constexpr std::array<Role, 5> kTrayRoles{Role::Queen, Role::Rook, Role::Bishop, Role::Knight,
                                                Role::Pawn};

// The trays of captured pieces: per colour one queen slot, two rook, two
// bishop, two knight and eight pawn slots. A visible slot stands for one
// captured piece; there is no other count.
class CapturedTrays {
 public:
  // Slots of the tray of `piece` (queen 1, rook, bishop and knight 2, pawn
  // 8); 0 for kings.
  static int SlotCount(Piece piece);
  bool Visible(Piece piece, int slot) const;
  void SetVisible(Piece piece, int slot, bool visible);
  // The number of visible slots of that tray.
  int Count(Piece piece) const;
  void HideAll();

 private:
  std::vector<bool>* Slots(Piece piece);
  const std::vector<bool>* Slots(Piece piece) const;

  // Per colour: Q, R, B, N, P.
  ByPlayer<std::array<std::vector<bool>, 5>> slots_{{{
      {std::vector<bool>(1), std::vector<bool>(2), std::vector<bool>(2), std::vector<bool>(2),
       std::vector<bool>(8)},
      {std::vector<bool>(1), std::vector<bool>(2), std::vector<bool>(2), std::vector<bool>(2),
       std::vector<bool>(8)},
  }}};
};

}  // namespace kronopax::scoresheet
