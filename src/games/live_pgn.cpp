// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/live_pgn.h"

#include <vector>

#include "games/pgn_clock.h"

namespace kronopax::games {

// Builds the game's PGN from the clock and the score sheet and replaces the file only when the
// path or the text differs from the last successful write. A failure clears written_, so the next
// call with a path and a sheet tries again.
io::FileResult LivePgnFile::Refresh(const std::string& path, const clock::ClockEngine& engine,
                                    const scoresheet::ScoreSheet* sheet, const GameDate& date) {
  if (path.empty() || sheet == nullptr) return {};
  const std::optional<std::string> pgn = CurrentGamePgn(
      engine.Tc(), engine.State(), sheet->Record().Moves(), engine.Options().PlayerNames,
      sheet->List(Player::White), sheet->List(Player::Black), date);
  if (!pgn || (path == path_ && *pgn == written_)) return {};
  io::FileResult result =
      io::ReplaceFileAtomically(path, std::vector<uint8_t>(pgn->begin(), pgn->end()));
  if (result) {
    path_ = path;
    written_ = *pgn;
  } else {
    written_.clear();
  }
  return result;
}

}  // namespace kronopax::games
