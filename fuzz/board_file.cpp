// SPDX-License-Identifier: GPL-3.0-or-later
// The board file (.txt) reader: any bytes give pieces on squares of the
// board, each code two characters and no "--", and a position written again
// reads back as the same pieces.

#include <string_view>

#include "fuzz_support.h"
#include "games/game_formats.h"
#include "scoresheet/board.h"

namespace {

size_t Characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kronopax;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<games::PlacedPiece> pieces = games::ReadBoardFile(text);
  FUZZ_CHECK(pieces.size() <= 64);
  scoresheet::Board board;
  for (const games::PlacedPiece& piece : pieces) {
    FUZZ_CHECK(scoresheet::IsSquare(piece.Square));
    FUZZ_CHECK(Characters(piece.Code) == 2 && piece.Code != "--");
    FUZZ_CHECK(board.CodeAt(piece.Square).empty());  // each square once
    board.SetCode(piece.Square, piece.Code);
  }
  const std::string written = games::BoardFileText(board);
  FUZZ_CHECK(Characters(written) == 272);
  FUZZ_CHECK(games::ReadBoardFile(written) == pieces);
  return 0;
}
