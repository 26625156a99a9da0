// SPDX-License-Identifier: GPL-3.0-or-later
// The PGN file (.pgn) readers and the export's movetext line: any bytes give a
// movetext that is a piece of the file (or, for the load's reader, no longer
// than it, with no clock below -1), and the line for any movetext, pending
// move and result ends in exactly one result.

#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "games/game_formats.h"
#include "games/pgn_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kronopax;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string movetext = games::ReadPgnMovetext(text);
  // Bytes that are no UTF-8 come back as U+FFFD (3 bytes each); plain text
  // comes back as a piece of the file.
  FUZZ_CHECK(movetext.size() <= 3 * size);
  const bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return ch > 0; });
  if (ascii) FUZZ_CHECK(text.find(movetext) != std::string_view::npos);

  // The reader a load uses: the movetext without its clock comments, and a
  // clock (or -1) for each move.
  const games::MovetextClocks read = games::ReadPgnMovetextAndClocks(text);
  FUZZ_CHECK(read.Movetext.size() <= size);
  for (const int32_t clock : read.Clocks) FUZZ_CHECK(clock >= -1);

  fuzz::Choices choices(data, size);
  static const char* const kResults[] = {"*", "1-0", "0-1", "1/2-1/2"};
  const std::string result = kResults[choices.In(0, 3)];
  const std::string line = games::PgnMovetextLine(movetext, choices.Text(12), result);
  FUZZ_CHECK(line.size() >= result.size() &&
             line.compare(line.size() - result.size(), result.size(), result) == 0);
  const games::GameTags tags{{choices.Text(40), choices.Text(40)}, {2024, 3, 9}, result};
  const std::string file = games::PgnFileText(tags, line);
  FUZZ_CHECK(file.size() >= 2 && file.compare(file.size() - 2, 2, "\r\n") == 0);
  return 0;
}
