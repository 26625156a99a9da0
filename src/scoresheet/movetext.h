// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's movetext in short algebraic notation, as the PGN export and the
// saved game carry it, and the move made on the board but not yet committed
// by a press.

#include <cstdint>
#include <string>
#include <vector>

namespace kronopax::scoresheet {

// The short-algebraic text of the last board move, and its pieces.
struct PendingMove {
  // The whole text, ending in one blank ("12. Nbd2 ", "Qxe7+ "); empty when
  // there is no move to commit.
  std::string Text;
  // White's move number and ". " (White's moves only).
  std::string Number;
  std::string Dot;
  // The piece letter, or a capturing pawn's file.
  std::string Piece;
  std::string Disambiguation;
  // The result token of the last save ("1-0", "*", ...).
  std::string Result;

  bool operator==(const PendingMove&) const = default;
};

struct Movetext {
  // The committed moves ("1. e4 e5 2. Nf3 "); "??" stands for a move pressed
  // without a board move.
  std::string Recorded;
  PendingMove Pending;
  // False once a "??" was recorded: no PGN can be made of it.
  bool Complete = true;
  // The mover's clock value after each press that recorded a move, in the
  // order of the moves in Recorded; -1 where it is not known (a loaded game
  // whose PGN had no clock comments).
  std::vector<int32_t> Clocks;

  bool operator==(const Movetext&) const = default;
};

}  // namespace kronopax::scoresheet
