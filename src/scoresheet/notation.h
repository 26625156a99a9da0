// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Move notation: square names, the list's separators, the trimming of a
// result from the game's movetext and standard SAN disambiguation.

#include <string>
#include <vector>

#include "scoresheet/board.h"

namespace kronopax::scoresheet {

// The kind of a board move; kNoMove before the first.
enum MoveKinds : int {
  kNoMove = 0,
  kPlainMove = 1,
  kCapture = 2,
  kEnPassant = 3,
  kLongCastling = 5,
  kShortCastling = 6
};

// "e2" for 52, "h8" for 88; "" when the first digit is not 1..8.
std::string SquareName(SquareIndex square);
// "-" for a plain move, "x" for captures and en passant, "" otherwise.
std::string SeparatorFor(MoveKinds kind);
// Drops a result at the very end of the movetext ("*", "1-0", "0-1",
// "1/2-1/2"): a game that got a result and then receives a further move
// loses the result. A result followed by a blank stays.
void TrimTrailingResult(std::string& movetext);

// The other pieces of the mover's kind and colour that could legally go to
// `to` in `before` (the position before the move, the mover on `from`): on a
// knight jump or a free line to `to`, and not pinned to their own king by an
// enemy rook, bishop or queen.
std::vector<SquareIndex> RivalPieces(const Board& before, SquareIndex from, SquareIndex to);
// SAN disambiguation of a move from `from` given its rivals: "" without
// rivals, the file of `from` if no rival stands on that file, else its rank if
// no rival stands on that rank, else both.
std::string DisambiguationFor(SquareIndex from, const std::vector<SquareIndex>& rivals);

}  // namespace kronopax::scoresheet
