// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving a game under a name and restoring it. The game files dialog picks
// the name and asks the questions; this is what happens after its Yes.
//
// Saving writes the clock into name.bin, and while the score sheet is shown
// pads both move lists to the move numbers and writes the board (.txt), the
// lists with their tags (.cgn) and, when the movetext has no placeholders,
// the PGN export (.pgn). The files are replaced as one set (io::FileSet): a
// save killed at any instant leaves the earlier save or the new one whole,
// and a file the new save does not write is removed with it. The first file
// that cannot be written stops the save and is named in the result. The
// dialog refreshes its list of games afterwards.
//
// Loading first checks that name.bin holds a whole clock record (every save
// writes one); a .bin that is missing, unreadable, short or holds an unknown
// tag is refused and nothing changes. Otherwise it stops the clock as a reset
// does, reads the time control, the names, the options and the clock state
// from name.bin and brings the clock window into line. While the score sheet
// is shown it then rebuilds the board, the trays, both lists and the game's
// movetext, and the window caption names the loaded game. A text file that is
// missing or unreadable is skipped: the board stays in the initial position,
// the lists stay empty; the result lists what was skipped. Without a readable
// .pgn a game with moves has no complete movetext, so no PGN export follows.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "games/game_formats.h"
#include "io/file_set.h"
#include "scoresheet/score_sheet.h"
#include "settings/settings_store.h"

namespace kronopax::games {

// Larger text files are no saved game of ours and are not read.
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;

// Why a game's .bin was refused. A refused load changes nothing at all: the
// game on the board and the clock stay exactly as they were.
using StateFileFault = settings::ReadFault;

// One file of a saved game: its name in the folder and what it holds, or no
// bytes when a save removes it.
struct GameFileContent {
  std::string FileName;
  std::optional<std::string> Bytes;
  bool operator==(const GameFileContent&) const = default;
};

// Puts the file into `set`: written with its bytes, or removed without them.
inline void StageIn(io::FileSet& set, GameFileContent file) {
  if (file.Bytes) {
    set.Write(file.FileName, std::move(*file.Bytes));
  } else {
    set.Remove(file.FileName);
  }
}

struct RestoredGame {
  std::string Caption;
};

struct LoadResult {
  StateFileFault Refused = StateFileFault::None;
  std::string RefusedFile;  // the .bin, when refused
  bool ScoreSheetShown = false;
  bool PgnFileRead = false;  // no .pgn is usual: games with placeholders have none
  // The files that should have been there and could not be read; their part
  // of the game was skipped.
  std::vector<std::string> Unreadable;
  bool Complete() const { return Unreadable.empty() && Refused == StateFileFault::None; }
};

class GameFiles {
 public:
  GameFiles(clock::ClockEngine& engine, clock::ClockCommands& commands,
            settings::SettingsStore& store);

  // `sheet` is the score sheet while its window exists (nullptr otherwise);
  // its parts are saved and loaded only while it is visible.
  [[nodiscard]] io::FileResult WriteGameFiles(const std::string& name, const std::string& folder,
                                              const GameDate& today, scoresheet::ScoreSheet* sheet);
  // What WriteGameFiles puts in place, without touching the disk: each file
  // of the set, the .bin last. It pads the lists as a save does.
  std::vector<GameFileContent> GameFileContents(const std::string& name, const GameDate& today,
                                                scoresheet::ScoreSheet* sheet);
  // `restored`: a game restored after a crash rather than a saved game. Its
  // caption replaces the name and the loaded-game marker in the window
  // caption (with the score sheet hidden too), no hint about starting a game
  // is shown, and the game stands paused for the player who was thinking
  // (ClockCommands::PauseRestoredGame).
  LoadResult LoadGame(const std::string& name, const std::string& folder,
                      scoresheet::ScoreSheet* sheet, const RestoredGame* restored = nullptr);

  // Tests stop a save after any step of putting its files in place.
  void SetStepHook(io::StepHook hook) { stepHook_ = std::move(hook); }

 private:
  void RestoreBoard(scoresheet::ScoreSheet& sheet, const std::vector<PlacedPiece>& pieces);

  clock::ClockEngine& engine_;
  clock::ClockCommands& commands_;
  settings::SettingsStore& store_;
  io::StepHook stepHook_;
};

// Deletes the game `name` of `folder`: its .bin, .txt and .cgn, as one set.
// The .pgn is the players' own copy of the game and stays; only files go (a
// folder of such a name stays). A failure leaves every file in place and
// names the file and the reason.
[[nodiscard]] io::FileResult DeleteGameFiles(const std::string& folder, const std::string& name,
                                             const io::StepHook& hook = {});

// The whole file, or nothing when it is missing, no regular file, larger than
// `limit` or unreadable.
std::optional<std::string> ReadTextFile(const std::string& path,
                                        std::size_t limit = kMaxTextFileBytes);

}  // namespace kronopax::games
