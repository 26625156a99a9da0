// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live PGN file for broadcasts: a file that always holds the game's PGN
// as it stands, so that a tool polling it shows the game while it is played.
// The program refreshes it after every change of the clock or the score
// sheet; it is rewritten (atomically) only when its text changes, which is at
// a recorded move, a press, an announcement or a result.

#include <string>

#include "clock/clock_engine.h"
#include "games/game_formats.h"
#include "io/replace_file.h"
#include "scoresheet/score_sheet.h"

namespace kronopax::games {

class LivePgnFile {
 public:
  // Writes the game's PGN to `path` when it differs from what was written
  // there last. Nothing happens with an empty path, without a score sheet,
  // or while the movetext holds moves never recorded (the file then keeps
  // the game up to the last move it could show).
  io::FileResult Refresh(const std::string& path, const clock::ClockEngine& engine,
                         const scoresheet::ScoreSheet* sheet, const GameDate& date);
  // The next refresh writes even an unchanged text (after a failure, or for
  // a new path).
  void Forget() { written_.clear(); }

 private:
  std::string path_;
  std::string written_;
};

}  // namespace kronopax::games
