// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --save and --load of scorix-replay: the replayed game's files written and
// restored exactly as the program's game files dialog has them written and
// restored, with the clock window's rules but no window.

#include <string>

#include "clock/clock_commands.h"
#include "games/game_files.h"
#include "replay_game.h"
#include "settings/settings_store.h"

namespace kronopax::replay {

class ReplayFiles {
 public:
  explicit ReplayFiles(ReplayGame& game);

  // The four files of NAME in FOLDER, dated today.
  [[nodiscard]] io::FileResult Save(const std::string& folder, const std::string& name);
  // Restores NAME from FOLDER into the game; play may go on from there.
  games::LoadResult Load(const std::string& folder, const std::string& name);

  // The movetext the PGN export would hold, as ReplayGame::Movetext() says,
  // also for a loaded game whose movetext already ends in its result.
  std::string Movetext() const;

 private:
  ReplayGame& game_;
  texts::ProgramLanguage language_;
  clock::NoSetupSource setup_;
  clock::NoClockWindows windows_;
  clock::ClockCommands commands_;
  // Points only at the game's .bin; the tool has no settings file.
  settings::SettingsStore store_;
  games::GameFiles files_;
};

}  // namespace kronopax::replay
