// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_files.h"

#include "texts/text_table.h"

namespace kronopax::replay {

// Joins the clock commands, a settings store and the game file code to one ReplayGame, so that
// Save, Load and Movetext all work on the very engine and sheet being replayed.
ReplayFiles::ReplayFiles(ReplayGame& game)
    : game_(game),
      commands_(game.Engine(), texts::TextTable::Builtin(), language_, setup_, windows_),
      store_(std::string(), nullptr),
      files_(game.Engine(), commands_, store_) {
  // The caption and the texts the restoring part shows, in English.
  commands_.ApplyTexts();
}

io::FileResult ReplayFiles::Save(const std::string& folder, const std::string& name) {
  return files_.WriteGameFiles(name, folder, io::Today(), &game_.Sheet());
}

games::LoadResult ReplayFiles::Load(const std::string& folder, const std::string& name) {
  return files_.LoadGame(name, folder, &game_.Sheet());
}

std::string ReplayFiles::Movetext() const {
  const scoresheet::Movetext& m = scoresheet::GameRecord::MovetextOf(game_.Engine());
  // Passed as three parts; plain joining, as in ReplayGame::Movetext(), would repeat a result that
  // loaded movetext already ends in.
  return games::PgnMovetextLine(m.Recorded, m.Pending.Text, game_.ListsResult());
}

}  // namespace kronopax::replay
