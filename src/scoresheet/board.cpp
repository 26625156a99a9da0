// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/board.h"

#include <algorithm>
#include <utility>

namespace kronopax::scoresheet {

namespace {

// Keeps what stands on each square and which captured-piece slots show. Squares are checked with
// IsSquare before indexing, so an index off the board reads as empty and writes nothing. A square
// holds a piece or a foreign code, not both, because each write replaces the whole content. Tool
// tips sit in a separate array that those writes leave alone. Trays are found by colour and role,
// and a king has none.
const PieceCode kNoCode;

size_t At(SquareIndex square) { return static_cast<size_t>(square); }

// The tray of a role, or -1 for the king.
int TrayIndex(Role role) {
  const auto* at = std::find(kTrayRoles.begin(), kTrayRoles.end(), role);
  return at == kTrayRoles.end() ? -1 : static_cast<int>(at - kTrayRoles.begin());
}

}  // namespace

std::optional<Piece> Board::PieceAt(SquareIndex square) const {
  return IsSquare(square) ? squares_[At(square)].piece : std::nullopt;
}

bool Board::IsOccupied(SquareIndex square) const {
  return IsSquare(square) && (squares_[At(square)].piece || !squares_[At(square)].foreign.empty());
}

void Board::Place(SquareIndex square, Piece piece) {
  if (IsSquare(square)) squares_[At(square)] = {piece, {}};
}

void Board::Clear(SquareIndex square) {
  if (IsSquare(square)) squares_[At(square)] = {};
}

// Tool tips stay behind: the entries of both squares in tips_ keep their values until SetTipPiece
// or DestroyPicture changes them.
void Board::Move(SquareIndex from, SquareIndex to) {
  if (!IsSquare(from) || !IsSquare(to)) return;
  squares_[At(to)] = squares_[At(from)];
  squares_[At(from)] = {};
}

void Board::SetCode(SquareIndex square, const PieceCode& code) {
  if (!IsSquare(square)) return;
  if (const std::optional<Piece> piece = PieceOfCode(code)) {
    Place(square, *piece);
  } else {
    // An empty code stored here leaves the square vacant, since IsOccupied counts only non-empty
    // foreign codes.
    squares_[At(square)] = {std::nullopt, code};
  }
}

PieceCode Board::CodeAt(SquareIndex square) const {
  if (const std::optional<Piece> piece = PieceAt(square)) return CodeOf(*piece);
  return ForeignCode(square);
}

// The reference points into the square itself, so a later write to that square changes what the
// caller sees.
const PieceCode& Board::ForeignCode(SquareIndex square) const {
  return IsSquare(square) ? squares_[At(square)].foreign : kNoCode;
}

std::optional<Piece> Board::TipPiece(SquareIndex square) const {
  return IsSquare(square) ? tips_[At(square)] : std::nullopt;
}

void Board::SetTipPiece(SquareIndex square, std::optional<Piece> piece) {
  if (IsSquare(square)) tips_[At(square)] = piece;
}

// Scans file by file, each from rank 1 up; with two kings of one colour the one on the lower file
// is found.
SquareIndex Board::KingSquare(Colour colour) const {
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      if (PieceAt(MakeSquare(f, r)) == Piece{colour, Role::King}) return MakeSquare(f, r);
    }
  }
  return 0;
}

std::vector<bool>* CapturedTrays::Slots(Piece piece) {
  return const_cast<std::vector<bool>*>(std::as_const(*this).Slots(piece));
}

const std::vector<bool>* CapturedTrays::Slots(Piece piece) const {
  const int tray = TrayIndex(piece.role);
  if (tray < 0) return nullptr;
  return &slots_[piece.colour][static_cast<size_t>(tray)];
}

int CapturedTrays::SlotCount(Piece piece) {
  // One untouched instance can answer for all trays, because SetVisible and HideAll change slot
  // values but never a vector's length.
  static const CapturedTrays kShape;
  const auto* slots = kShape.Slots(piece);
  return slots ? static_cast<int>(slots->size()) : 0;
}

bool CapturedTrays::Visible(Piece piece, int slot) const {
  const auto* slots = Slots(piece);
  if (!slots || slot < 0 || slot >= static_cast<int>(slots->size())) return false;
  return (*slots)[static_cast<size_t>(slot)];
}

void CapturedTrays::SetVisible(Piece piece, int slot, bool visible) {
  auto* slots = Slots(piece);
  if (!slots || slot < 0 || slot >= static_cast<int>(slots->size())) return;
  (*slots)[static_cast<size_t>(slot)] = visible;
}

int CapturedTrays::Count(Piece piece) const {
  const auto* slots = Slots(piece);
  return slots ? static_cast<int>(std::count(slots->begin(), slots->end(), true)) : 0;
}

void CapturedTrays::HideAll() {
  for (auto& colour : slots_) {
    for (auto& kind : colour) std::fill(kind.begin(), kind.end(), false);
  }
}

}  // namespace kronopax::scoresheet
