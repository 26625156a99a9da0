// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pieces of the score-sheet board.
//
// Outside the rules a piece is named by its code, the colour letter then the
// piece letter ("WK" .. "BP"): the board file stores it and the piece
// pictures are named by it. The conversions below are the one place that
// spelling is known.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/player.h"

namespace kronopax::scoresheet {

enum class Role : uint8_t { King, Queen, Rook, Bishop, Knight, Pawn };

struct Piece {
  Colour colour = Colour::White;
  Role role = Role::Pawn;
  auto operator<=>(const Piece&) const = default;
};

// Two characters, as a board file and a picture name spell a piece.
using PieceCode = std::string;

// The letter notation gives a role: 'K', 'Q', 'R', 'B', 'N', 'P'.
constexpr char LetterOf(Role role) {
  switch (role) {
    case Role::King:
      return 'K';
    case Role::Queen:
      return 'Q';
    case Role::Rook:
      return 'R';
    case Role::Bishop:
      return 'B';
    case Role::Knight:
      return 'N';
    case Role::Pawn:
      break;
  }
  return 'P';
}

// The role an upper-case notation letter names; none for any other character.
constexpr std::optional<Role> RoleOfLetter(char letter) {
  for (const Role r :
       {Role::King, Role::Queen, Role::Rook, Role::Bishop, Role::Knight, Role::Pawn}) {
    if (LetterOf(r) == letter) return r;
  }
  return std::nullopt;
}

// "WK" .. "BP".
inline PieceCode CodeOf(Piece piece) {
  return {piece.colour == Colour::White ? 'W' : 'B', LetterOf(piece.role)};
}

// The piece a code names; none for anything else ("O", "--", "Wk", "XY").
constexpr std::optional<Piece> PieceOfCode(std::string_view code) {
  if (code.size() != 2 || (code[0] != 'W' && code[0] != 'B')) return std::nullopt;
  const std::optional<Role> role = RoleOfLetter(code[1]);
  if (!role) return std::nullopt;
  return Piece{code[0] == 'W' ? Colour::White : Colour::Black, *role};
}

}  // namespace kronopax::scoresheet
