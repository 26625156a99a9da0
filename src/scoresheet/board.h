// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The position and the captured-piece trays of the score sheet, as plain data.
//
// The square codes are the one source of the position: a square shows a piece
// picture exactly when its code begins with "W" or "B", and that picture is
// the one named by the code. What a picture element carries beyond that (its
// tool tip) lives with it: it is dropped when the element is destroyed.

#include <array>
#include <vector>

#include "scoresheet/square.h"

namespace kronopax::scoresheet {

class Board {
 public:
  // The code of `square`; "" for anything that is not a square of the board.
  const PieceCode& PieceAt(SquareIndex square) const;
  void SetCode(SquareIndex square, PieceCode code);

  // The piece picture standing on `square` (if any) and its tool tip.
  bool HasPicture(SquareIndex square) const { return ColourOf(PieceAt(square)) != 0; }
  const std::string& ToolTip(SquareIndex square) const;
  void SetToolTip(SquareIndex square, std::string tip);
  // A picture element is destroyed: whatever it carried goes with it.
  void DestroyPicture(SquareIndex square) { SetToolTip(square, {}); }

  // The square of the king of `colour`, or 0 when there is none.
  SquareIndex KingSquare(char colour) const;

 private:
  std::array<PieceCode, 89> codes_{};
  std::array<std::string, 89> tips_{};
};

// The trays of captured pieces: per colour one queen slot, two rook, two
// bishop, two knight and eight pawn slots. A visible slot stands for one
// captured piece; there is no other count.
class CapturedTrays {
 public:
  // Slots of the tray that shows `code` ("WQ" 1, "WR" 2, ..., "WP" 8); 0 for
  // kings and anything else.
  static int SlotCount(const PieceCode& code);
  bool Visible(const PieceCode& code, int slot) const;
  void SetVisible(const PieceCode& code, int slot, bool visible);
  // The number of visible slots of that tray.
  int Count(const PieceCode& code) const;
  void HideAll();

 private:
  std::vector<bool>* Slots(const PieceCode& code);
  const std::vector<bool>* Slots(const PieceCode& code) const;

  // [colour][Q, R, B, N, P]
  std::array<std::array<std::vector<bool>, 5>, 2> slots_{{
      {std::vector<bool>(1), std::vector<bool>(2), std::vector<bool>(2), std::vector<bool>(2),
       std::vector<bool>(8)},
      {std::vector<bool>(1), std::vector<bool>(2), std::vector<bool>(2), std::vector<bool>(2),
       std::vector<bool>(8)},
  }};
};

}  // namespace kronopax::scoresheet
