// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoresheet/board.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kronopax::scoresheet {

namespace {

// Keeps piece codes and tool tips per square, and captured pieces as rows of visible or hidden
// slots. Reads outside the board return a reference to this shared empty string, and writes there
// are ignored. The tray methods find their row through Slots, whose null result for an unknown
// code turns into zero, false or no action.
const std::string kNothing;

int KindIndex(char letter) {
  // The order must match the second index of slots_; a king is not listed and gives -1.
  constexpr std::string_view kKinds = "QRBNP";
  const auto at = kKinds.find(letter);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

const PieceCode& Board::PieceAt(SquareIndex square) const {
  return IsSquare(square) ? codes_[static_cast<size_t>(square)] : kNothing;
}

void Board::SetCode(SquareIndex square, PieceCode code) {
  if (IsSquare(square)) codes_[static_cast<size_t>(square)] = std::move(code);
}

const std::string& Board::ToolTip(SquareIndex square) const {
  return IsSquare(square) ? tips_[static_cast<size_t>(square)] : kNothing;
}

void Board::SetToolTip(SquareIndex square, std::string tip) {
  if (IsSquare(square)) tips_[static_cast<size_t>(square)] = std::move(tip);
}

SquareIndex Board::KingSquare(char colour) const {
  // The first match in scan order wins if the position holds several such kings.
  for (int f = 1; f <= 8; ++f) {
    for (int r = 1; r <= 8; ++r) {
      const PieceCode& c = PieceAt(MakeSquare(f, r));
      if (ColourOf(c) == colour && LetterOf(c) == 'K') return MakeSquare(f, r);
    }
  }
  return 0;
}

std::vector<bool>* CapturedTrays::Slots(const PieceCode& code) {
  // Casting const away is allowed here because this overload runs only on a non-const object.
  return const_cast<std::vector<bool>*>(std::as_const(*this).Slots(code));
}

const std::vector<bool>* CapturedTrays::Slots(const PieceCode& code) const {
  const char colour = ColourOf(code);
  const int kind = KindIndex(LetterOf(code));
  // The length check rejects codes with extra characters, such as "WQx", even when their first two
  // would fit.
  if (colour == 0 || kind < 0 || code.size() != 2) return nullptr;
  return &slots_[static_cast<size_t>(PlayerOf(colour))][static_cast<size_t>(kind)];
}

int CapturedTrays::SlotCount(const PieceCode& code) {
  // A default tray supplies the sizes for this static method; they hold for every tray, since no
  // method resizes a row.
  static const CapturedTrays kShape;
  const auto* slots = kShape.Slots(code);
  return slots ? static_cast<int>(slots->size()) : 0;
}

bool CapturedTrays::Visible(const PieceCode& code, int slot) const {
  const auto* slots = Slots(code);
  if (!slots || slot < 0 || slot >= static_cast<int>(slots->size())) return false;
  return (*slots)[static_cast<size_t>(slot)];
}

void CapturedTrays::SetVisible(const PieceCode& code, int slot, bool visible) {
  auto* slots = Slots(code);
  if (!slots || slot < 0 || slot >= static_cast<int>(slots->size())) return;
  (*slots)[static_cast<size_t>(slot)] = visible;
}

int CapturedTrays::Count(const PieceCode& code) const {
  const auto* slots = Slots(code);
  return slots ? static_cast<int>(std::count(slots->begin(), slots->end(), true)) : 0;
}

void CapturedTrays::HideAll() {
  for (auto& colour : slots_) {
    // Overwrites the values and keeps the sizes, which serve as the slot limits elsewhere.
    for (auto& kind : colour) std::fill(kind.begin(), kind.end(), false);
  }
}

}  // namespace kronopax::scoresheet
