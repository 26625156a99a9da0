// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_files.h"

#include "texts/text_table.h"

namespace kronopax::replay {

// Members are built in the order the header declares them, so language_, setup_ and windows_ exist
// before commands_ takes them, and commands_ and store_ before files_. Reordering the fields would
// break this.
ReplayFiles::ReplayFiles(ReplayGame& game)
    : game_(game),
      commands_(game.Engine(), texts::TextTable::Builtin(), language_, setup_, windows_),
      store_(std::string(), nullptr),
      files_(game.Engine(), commands_, store_) {
  // The caption and the texts the restoring part shows, in English.
  commands_.ApplyTexts();
}

io::FileResult ReplayFiles::Save(const std::string& folder, const std::string& name) {
  return files_.WriteGameFiles(name, folder, games::Today(), &game_.Sheet());
}

games::LoadResult ReplayFiles::Load(const std::string& folder, const std::string& name) {
  return files_.LoadGame(name, folder, &game_.Sheet());
}

std::string ReplayFiles::Movetext() const {
  const clock::ClockState& s = game_.Engine().State();
  // The result is handed over apart from the movetext, because a loaded movetext may already end
  // in it.
  return games::PgnMovetextLine(s.GameMovetext, s.MoveParts[0], game_.ListsResult());
}

}  // namespace kronopax::replay
