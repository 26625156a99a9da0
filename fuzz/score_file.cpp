// SPDX-License-Identifier: GPL-3.0-or-later
// The score file (.cgn) reader: any bytes give two lists whose selection is
// their last row (or none), whose rows are one line each, and it reads them
// in time linear in the size (libFuzzer's -timeout catches a slow one).

#include <string_view>

#include "fuzz_support.h"
#include "games/game_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kronopax;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lists = games::ParseScoreFile(text);
  size_t total = 0;
  for (const scoresheet::MoveList& list : lists) {
    FUZZ_CHECK(list.ListIndex() == list.ListCount() - 1);
    for (const std::string& row : list.Rows()) {
      FUZZ_CHECK(!row.empty());
      total += row.size();
    }
  }
  // Every row is text of the file (results are padded by at most ten blanks).
  FUZZ_CHECK(total <= 11 * size + 64);
  // What the lists give as movetext is text the writer can write.
  const games::ScoreMovetext movetext = games::BuildScoreMovetext(lists[0], lists[1]);
  FUZZ_CHECK(movetext.Text.empty() == (lists[0].ListCount() == 0));
  return 0;
}
