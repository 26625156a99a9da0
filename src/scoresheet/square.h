// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Squares and piece codes of the score-sheet board.
//
// A SquareIndex is file * 10 + rank with file 1..8 for a..h and rank 1..8, so
// 11 is a1, 51 e1 and 88 h8; 0 means no square. Its two decimal digits are the
// file and the rank, which is why many rules take a square apart digit by digit.
//
// A PieceCode is the colour letter and the piece letter ("WK" .. "BP"); an
// empty square holds "O" (the capital letter), and a square never set since
// the sheet was created holds "".

#include <string>

namespace kronopax::scoresheet {

using SquareIndex = int;
using PieceCode = std::string;

inline const PieceCode kEmpty = "O";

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

// 'W', 'B', or 0 for "O" and "".
inline char ColourOf(const PieceCode& code) {
  if (code.empty()) return 0;
  return (code.front() == 'W' || code.front() == 'B') ? code.front() : 0;
}
// The last character ('K' .. 'P'; 'O' for an empty square), or 0 for "".
inline char LetterOf(const PieceCode& code) { return code.empty() ? 0 : code.back(); }
inline bool IsEmptyCode(const PieceCode& code) { return code.empty() || code == kEmpty; }

// Player index of a colour letter: 0 White, 1 Black.
constexpr int PlayerOf(char colour) { return colour == 'W' ? 0 : 1; }
constexpr char ColourLetter(int player) { return player == 0 ? 'W' : 'B'; }

}  // namespace kronopax::scoresheet
