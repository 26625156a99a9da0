// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Squares of the score-sheet board.
//
// A SquareIndex is file * 10 + rank with file 1..8 for a..h and rank 1..8, so
// 11 is a1, 51 e1 and 88 h8; 0 means no square. Its two decimal digits are the
// file and the rank, which is why many rules take a square apart digit by digit.

namespace kronopax::scoresheet {

using SquareIndex = int;

constexpr int FileOf(SquareIndex s) { return s / 10; }
constexpr int RankOf(SquareIndex s) { return s % 10; }
constexpr SquareIndex MakeSquare(int file, int rank) { return file * 10 + rank; }
constexpr bool IsSquare(SquareIndex s) {
  return FileOf(s) >= 1 && FileOf(s) <= 8 && RankOf(s) >= 1 && RankOf(s) <= 8;
}
constexpr bool OnBoard(int file, int rank) {
  return file >= 1 && file <= 8 && rank >= 1 && rank <= 8;
}

// The squares of the two home ranks by name, for the rules that speak of
// particular squares (castling).
inline constexpr SquareIndex kA1 = 11, kB1 = 21, kC1 = 31, kD1 = 41, kE1 = 51, kF1 = 61, kG1 = 71,
                             kH1 = 81;
inline constexpr SquareIndex kA8 = 18, kB8 = 28, kC8 = 38, kD8 = 48, kE8 = 58, kF8 = 68, kG8 = 78,
                             kH8 = 88;

}  // namespace kronopax::scoresheet
