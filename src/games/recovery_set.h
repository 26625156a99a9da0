// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery set: a copy of the running game kept on disk as the game goes,
// so that a crash, a kill or a power cut loses at most the last second of a
// running clock. It is written in the saved-game format, by the same writer
// as a save, and read back at the next start as Game > Load reads a game.
//
// The recovery folder holds the set as a saved game named kRecoveryGameName,
// written by GameFiles::WriteGameFiles: the files are replaced as one set
// (io::FileSet), so a crash in the middle of a write leaves the set before it
// or the new one, never a mix. The start finishes or undoes such a write
// (io::RecoverFileSets) before it reads the set.
//
// Threads: a GameSnapshot is taken on the window thread (a copy of the game's
// data, no file access); RecoverySetFiles does the file work and runs on the
// writer's own thread (see RecoveryWriter).

#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clock/clock_engine.h"
#include "clock/shared_texts.h"
#include "clock/time_control.h"
#include "games/game_files.h"
#include "games/game_formats.h"
#include "io/file_set.h"
#include "scoresheet/board.h"
#include "scoresheet/move_list.h"
#include "scoresheet/score_sheet.h"

namespace kronopax::games {

inline const std::string kRecoveryGameName = "game";

// Everything of the game a save writes, copied out of the models.
struct GameSnapshot {
  clock::TimeControl Tc;
  clock::ClockOptions Options;
  clock::ClockState State;
  scoresheet::Movetext Moves;
  clock::SharedTexts Texts;
  bool SheetShown = false;
  ByPlayer<scoresheet::MoveList> Lists;
  scoresheet::Board Position;
  GameDate Date;
  // What the files would hold, in one string: two snapshots with the same key
  // give the same set.
  std::string Key;
};

// `sheet` is the score sheet while its window exists (nullptr otherwise).
GameSnapshot TakeSnapshot(const clock::ClockEngine& engine, const scoresheet::ScoreSheet* sheet,
                          const GameDate& today);

// A game has started and is not over: no flag has fallen, no result or mate
// stands at the end of a list. Only such a game is worth recovering.
bool GameInProgress(const GameSnapshot& game);

enum class RecoveryAction { None, Write, Remove };
// What the set needs after a change: the game in progress is written when
// its files would differ from the last write (or the players paused or
// resumed); a game that is not in progress leaves no set behind.
// `lastKey` is the Key of the snapshot written last, nullptr when none was
// written since the set was last removed; `setOnDisk` says whether a set may
// be on disk.
RecoveryAction NextRecoveryAction(const GameSnapshot& now, const std::string* lastKey,
                                  bool setOnDisk);

// The files of the recovery folder. Not thread-safe: one user at a time.
class RecoverySetFiles {
 public:
  explicit RecoverySetFiles(std::string folder);

  const std::string& Folder() const { return folder_; }
  // Replaces the set with the game: the files whose bytes differ from the
  // last write through this object, as one set (every file when there was
  // none). Tests stop the write after any step of putting its files in place
  // (`hook`), as a crash would.
  [[nodiscard]] io::FileResult Write(const GameSnapshot& game, const io::StepHook& hook = {});
  // Removes every file of the set, as one.
  [[nodiscard]] io::FileResult Remove();

  // Some file of a set is on disk (whole or not).
  bool Exists() const;
  // The set on disk can be loaded: its .bin is a whole record, and its board
  // and lists, if saved, can be read.
  bool Readable() const;
  // Copies whatever the set holds into `savedGames` as the game `name` (or
  // "name 2", "name 3", ... when that is taken), then removes the set. The
  // result's Reason is the name used when it worked.
  [[nodiscard]] io::FileResult KeepAside(const std::string& savedGames, const std::string& name);

 private:
  std::string folder_;
  // A write or removal that failed may have left its journal behind; it is
  // finished before the next one, or the next start would carry it out over
  // a newer set.
  bool finishFirst_ = true;
  // What the set on disk holds, file by file, as this object last wrote it;
  // nothing when unknown (none written yet, or the last write or removal
  // failed), and the next write then replaces every file.
  std::optional<std::vector<GameFileContent>> onDisk_;
  // The files replaced alone, by name, each with its scratch file.
  std::map<std::string, io::ReplacingFile> replacing_;
};

// The name a kept-aside set gets: the local date and time, "2026-12-18 21.52.07".
std::string DateTimeGameName(std::time_t when);

// Writes snapshots on its own thread, the latest one first: a write that is
// still waiting when a newer snapshot comes is dropped. The window thread
// never waits for the disk, except in Flush.
class RecoveryWriter {
 public:
  explicit RecoveryWriter(std::string folder);
  ~RecoveryWriter();  // finishes the job in hand and the one waiting
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  void PostWrite(GameSnapshot game);
  void PostRemove();
  // Waits until every job posted so far is done.
  void Flush();
  // Writes and removals done, and the last failure (empty: none).
  int JobsDone() const;
  std::string LastFailure() const;

 private:
  struct Job {
    bool Remove = false;
    GameSnapshot Game;
  };
  void Run();

  RecoverySetFiles files_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  int done_ = 0;
  std::string lastFailure_;
  std::thread thread_;
};

// Follows the models and keeps the set up to date: Observe() after every
// change notice of the clock or the score sheet. It does nothing before
// Arm(), so that a set left by an earlier run is offered back first.
class RecoveryKeeper {
 public:
  // `sheet` gives the score sheet while its window exists.
  RecoveryKeeper(const clock::ClockEngine& engine,
                 std::function<const scoresheet::ScoreSheet*()> sheet, RecoveryWriter& writer,
                 std::function<GameDate()> today = io::Today);

  void Arm();
  void Observe();
  // The clean end: no set stays behind; waits for the disk.
  void EndCleanly();

 private:
  const clock::ClockEngine& engine_;
  std::function<const scoresheet::ScoreSheet*()> sheet_;
  RecoveryWriter& writer_;
  std::function<GameDate()> today_;
  std::optional<std::string> lastKey_;
  bool setOnDisk_ = true;  // a set of an earlier run may still be there
  bool armed_ = false;
  bool ended_ = false;
};

}  // namespace kronopax::games
