// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces written as their codes in tests ("WP" a white pawn), and printed so
// in a failed expectation.

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "scoresheet/piece.h"

namespace kronopax::scoresheet {

// The piece `code` names; a code that names none is a mistake in the test.
inline Piece P(std::string_view code) {
  if (const auto piece = PieceOfCode(code)) return *piece;
  throw std::invalid_argument("no piece code: " + std::string(code));
}

inline void PrintTo(const Piece& piece, std::ostream* os) { *os << CodeOf(piece); }

}  // namespace kronopax::scoresheet
