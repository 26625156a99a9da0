// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/recovery_set.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "clock/clock_commands.h"
#include "clock/quiet_ports.h"
#include "games/game_files.h"
#include "scoresheet/move_rows.h"
#include "settings/settings_record.h"
#include "settings/settings_store.h"
#include "texts/text_table.h"

namespace kronopax::games {

namespace {

namespace fs = std::filesystem;
using io::FileResult;

// Keeps a recovery copy of the game in progress on disk as one set of files.
// RecoveryKeeper::Observe takes a snapshot, NextRecoveryAction compares its key with that of the
// last posted write, and RecoveryWriter's thread carries out the write or removal through
// RecoverySetFiles. The thread works from the snapshot and is handed neither the live engine nor
// the sheet. Only the newest job waits, so a slow disk skips states instead of queueing them. Arm
// must come before Observe has any effect; EndCleanly stops the following and waits for the
// removal to be tried.
void AddField(std::string& key, const std::string& text) {
  // The length in front keeps neighbouring texts apart: "ab" and "c" give "2:ab1:c", while "a" and
  // "bc" give "1:a2:bc".
  key += std::to_string(text.size());
  key += ':';
  key += text;
}
template <typename T>
void AddNumbers(std::string& key, const T& values) {
  for (const auto value : values) {
    key += std::to_string(value);
    key += ',';
  }
}

// Everything WriteGameFiles puts into the four files, and the pause, whose
// time must be on disk when the players leave the clock standing.
std::string KeyOf(const GameSnapshot& g) {
  std::string key;
  const clock::ClockState& s = g.State;
  AddNumbers(key, s.ClockValue);
  AddNumbers(key, s.MoveNumbers);
  AddNumbers(key, s.SecondPeriodDue);
  const scoresheet::Movetext& m = g.Moves;
  AddNumbers(key,
             std::array<int, 5>{s.WhiteToMove, s.GameStarted, s.Paused, m.Complete, g.SheetShown});
  AddNumbers(key, g.Tc.FirstPeriodTime);
  AddNumbers(key, g.Tc.SecondPeriodTime);
  AddNumbers(key, g.Tc.BonusTime);
  AddNumbers(key, std::array<int32_t, 3>{g.Tc.ClockType, g.Tc.CountDown, g.Tc.MovesFirstPeriod});
  const clock::ClockOptions& o = g.Options;
  AddNumbers(key, std::array<int32_t, 5>{o.TurnClock, o.ShowMoveNumber, o.OpenScoreSheet,
                                         o.ButtonSoundIndex, o.FlagSoundIndex});
  for (const std::string& name : o.PlayerNames) AddField(key, name);
  AddNumbers(key, std::array<int, 3>{g.Date.Year, g.Date.Month, g.Date.Day});
  // TakeSnapshot fills the lists and the position only for a visible sheet, so a hidden one adds
  // nothing more to the key.
  if (!g.SheetShown) return key;
  const scoresheet::PendingMove& p = m.Pending;
  for (const std::string* part :
       {&p.Text, &p.Number, &p.Dot, &p.Piece, &p.Disambiguation, &p.Result}) {
    AddField(key, *part);
  }
  AddField(key, m.Recorded);
  for (const scoresheet::MoveList& list : g.Lists) {
    // The list's index counts as well: moving it leads to a new write even when no row has
    // changed.
    key += std::to_string(list.ListIndex()) + '|';
    for (const std::string& row : list.Rows()) AddField(key, row);
    key += '|';
  }
  key += BoardFileText(g.Position);
  return key;
}

// With the error code, a path that cannot be examined gives false instead of an exception.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The order is fixed; KeepAside pairs source and target paths by their index.
std::array<std::string, 4> PathsOf(const GameFileSet& files) {
  return {files.StateFile, files.BoardFile, files.ScoreFile, files.PgnFile};
}

}  // namespace

GameSnapshot TakeSnapshot(const clock::ClockEngine& engine, const scoresheet::ScoreSheet* sheet,
                          const GameDate& today) {
  GameSnapshot g;
  g.Tc = engine.Tc();
  g.Options = engine.Options();
  g.State = engine.State();
  g.Moves = scoresheet::GameRecord::MovetextOf(engine);
  g.Texts = engine.Texts();
  g.SheetShown = sheet != nullptr && sheet->IsVisible();
  if (g.SheetShown) {
    g.Lists = sheet->Lists();
    g.Position = sheet->Position();
  }
  g.Date = today;
  // Must come last, because KeyOf reads the other fields of the snapshot.
  g.Key = KeyOf(g);
  return g;
}

bool GameInProgress(const GameSnapshot& game) {
  if (!game.State.GameStarted) return false;
  // Without a visible sheet there are no rows to show an end, so a started game counts as going on
  // until GameStarted is false.
  if (!game.SheetShown) return true;
  for (const scoresheet::MoveList& list : game.Lists) {
    // Both lists are searched, as a decisive result stands in the loser's list alone. The count is
    // tested first, so LastRow is not asked of an empty list.
    if (list.ListCount() > 0 && scoresheet::IsGameEndRow(list.LastRow())) return false;
  }
  return true;
}

RecoveryAction NextRecoveryAction(const GameSnapshot& now, const std::string* lastKey,
                                  bool setOnDisk) {
  if (!GameInProgress(now)) return setOnDisk ? RecoveryAction::Remove : RecoveryAction::None;
  // An equal key saves the write only while a set is there; after a removal the same position is
  // written again.
  if (lastKey != nullptr && setOnDisk && *lastKey == now.Key) return RecoveryAction::None;
  return RecoveryAction::Write;
}

// ---- The files ----

RecoverySetFiles::RecoverySetFiles(std::string folder) : folder_(std::move(folder)) {
  // File names are later appended directly to folder_, so it needs the final slash. An empty
  // folder stays empty and does not turn into "/".
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

FileResult RecoverySetFiles::Write(const GameSnapshot& game, const io::StepHook& hook) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return {false, folder_ + ": " + ec.message(), ec};
  // Set by a write or removal that failed: what it left in the folder is settled before new files
  // are staged.
  if (finishFirst_) io::RecoverFileSets(folder_);
  finishFirst_ = false;

  // The set is written by the writer of a save, over a copy of the game: a
  // save pads the lists and sets the result token, which the game on the
  // board must not see in the middle of a move.
  // The copy never runs, sounds or asks.
  clock::StillClock still;
  clock::QuietTimer timer(0);
  clock::SilentSound sound;
  clock::QuietMessages messages(false);
  // Declared after its ports, so it is destroyed before them.
  clock::ClockEngine engine({sound, messages, timer, still});
  engine.Tc() = game.Tc;
  engine.Options() = game.Options;
  engine.State() = game.State;
  scoresheet::GameRecord::Of(engine).Moves() = game.Moves;
  engine.Texts() = game.Texts;
  const texts::ProgramLanguage language;
  clock::NoSetupSource setup;
  clock::NoClockWindows windows;
  clock::ClockCommands commands(engine, texts::TextTable::Builtin(), language, setup, windows);
  settings::SettingsStore store(FilesOf(folder_, kRecoveryGameName).StateFile, nullptr);
  GameFiles files(engine, commands, store);
  std::unique_ptr<scoresheet::ScoreSheet> sheet;
  if (game.SheetShown) {
    sheet = std::make_unique<scoresheet::ScoreSheet>(engine);
    sheet->SetVisible(true);
    sheet->Lists() = game.Lists;
    // Each of the 64 squares is either set or cleared, so nothing of the new sheet's own position
    // gets into the files.
    for (int file = 1; file <= 8; ++file) {
      for (int rank = 1; rank <= 8; ++rank) {
        const scoresheet::SquareIndex square = scoresheet::MakeSquare(file, rank);
        if (const auto piece = game.Position.PieceAt(square)) {
          sheet->PlacePiece(square, *piece);
        } else {
          sheet->ClearSquare(square);
        }
      }
    }
  }
  // The sheet pointer is null when the snapshot was taken without a visible sheet. The date is the
  // snapshot's, not the day on which the thread gets to the job.
  std::vector<GameFileContent> contents =
      files.GameFileContents(kRecoveryGameName, game.Date, sheet.get());

  // Only the files that differ from the set on disk are replaced, still as
  // one set: a second of a running clock changes the .bin alone, which then
  // takes a single replacement without a journal, over a scratch file kept
  // for it (no file is created or freed each second).
  std::vector<const GameFileContent*> changed;
  for (const GameFileContent& file : contents) {
    const auto same = [&](const GameFileContent& old) { return old == file; };
    // Without a known set on disk, every file counts as changed.
    if (!onDisk_ || std::none_of(onDisk_->begin(), onDisk_->end(), same)) changed.push_back(&file);
  }
  if (changed.empty()) return {};
  FileResult written;
  // A single entry without Bytes has no content for a replacement and goes through the file set
  // below.
  if (changed.size() == 1 && changed[0]->Bytes) {
    // A second of a running clock: the .bin alone.
    const std::string& name = changed[0]->FileName;
    // try_emplace creates the replacer for a name once and finds the same one at later writes,
    // which lets its scratch file last from write to write.
    written = replacing_.try_emplace(name, folder_ + name)
                  .first->second.Replace(*changed[0]->Bytes, hook);
  } else {
    io::FileSet set(folder_);
    for (const GameFileContent* file : changed) StageIn(set, *file);
    written = set.Commit(hook);
  }
  finishFirst_ = !written;
  // After a failure the disk may hold either set: the next write is whole.
  onDisk_.reset();
  // The pointers in changed lead into contents and are not used after this move.
  if (written) onDisk_ = std::move(contents);
  return written;
}

FileResult RecoverySetFiles::Remove() {
  if (finishFirst_) io::RecoverFileSets(folder_);
  for (auto& [name, file] : replacing_) file.DropScratch();
  // Nothing there (the folder itself may not exist yet): nothing to journal.
  if (!Exists()) return {};
  io::FileSet set(folder_);
  for (const std::string& path : PathsOf(FilesOf(folder_, kRecoveryGameName))) {
    // The set was opened on the folder and takes bare file names, while PathsOf gives whole paths.
    set.Remove(fs::path(path).filename().string());
  }
  FileResult removed = set.Commit();
  finishFirst_ = !removed;
  // Reset after a failed removal too, so the next write stages every file again.
  onDisk_.reset();
  return removed;
}

// One file of the four is enough, so Remove also clears what is left of an incomplete set.
bool RecoverySetFiles::Exists() const {
  for (const std::string& path : PathsOf(FilesOf(folder_, kRecoveryGameName))) {
    if (IsFile(path)) return true;
  }
  return false;
}

bool RecoverySetFiles::Readable() const {
  const GameFileSet files = FilesOf(folder_, kRecoveryGameName);
  // The clock file is required in every case; without a whole settings record there the set is
  // refused.
  if (settings::SettingsRecord::CheckWhole(io::ReadFileStart(
          files.StateFile, settings::kMaxRecordBytes)) != settings::RecordFault::None) {
    return false;
  }
  // The board and the lists are written together or not at all.
  if (IsFile(files.BoardFile) || IsFile(files.ScoreFile)) {
    if (!ReadTextFile(files.BoardFile) || !ReadTextFile(files.ScoreFile)) return false;
  }
  return true;
}

FileResult RecoverySetFiles::KeepAside(const std::string& savedGames, const std::string& name) {
  std::error_code ec;
  fs::create_directories(savedGames, ec);
  std::string chosen = name;
  for (int n = 2;; ++n) {
    const std::array<std::string, 4> taken = PathsOf(FilesOf(savedGames, chosen));
    // A name is free only when none of its four files exists. With "Game" and "Game 2" taken, the
    // copy becomes "Game 3".
    if (std::none_of(taken.begin(), taken.end(), IsFile)) break;
    chosen = name + " " + std::to_string(n);
  }

  // The copy is a saved game like any other: it appears whole or not at all.
  const std::array<std::string, 4> from = PathsOf(FilesOf(folder_, kRecoveryGameName));
  const std::array<std::string, 4> to = PathsOf(FilesOf(savedGames, chosen));
  io::FileSet copy(savedGames);
  for (std::size_t i = 0; i < from.size(); ++i) {
    // A game saved without a sheet lacks some of the files, and the copy then lacks them too.
    if (!IsFile(from[i])) continue;
    std::optional<std::string> bytes = ReadTextFile(from[i]);
    if (!bytes) {
      // Returns before Commit and Remove, so the recovery set stays where it is.
      return {false, from[i] + ": cannot be read", std::make_error_code(std::errc::io_error)};
    }
    copy.Write(fs::path(to[i]).filename().string(), std::move(*bytes));
  }
  if (FileResult copied = copy.Commit(); !copied) return copied;
  // Only after the copy is committed, so a failure at either step leaves the game in at least one
  // place.
  if (FileResult removed = Remove(); !removed) return removed;
  // On success the text field carries the name chosen, which may differ from the one asked for.
  return {true, chosen, {}};
}

// Local time, for example "2024-03-09 18.05.07": 19 characters and the terminator, within the 32
// of the buffer.
std::string DateTimeGameName(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &local);
  return text;
}

// ---- The writer's thread ----

RecoveryWriter::RecoveryWriter(std::string folder)
    : files_(std::move(folder)), thread_([this] { Run(); }) {}

// A job still waiting is carried out before the thread ends, because Run returns only when it
// finds none. The mutex is released before join, as Run needs it to go on.
RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::PostWrite(GameSnapshot game) {
  {
    std::lock_guard lock(mutex_);
    // Replaces whatever job was waiting, a removal included. That loses nothing, since each job
    // describes the whole state the disk should reach.
    pending_ = Job{false, std::move(game)};
  }
  changed_.notify_all();
}

void RecoveryWriter::PostRemove() {
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{true, {}};
  }
  changed_.notify_all();
}

void RecoveryWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Both tests are needed: Run empties pending_ when it takes a job, and busy_ covers the time
  // until that job is finished.
  changed_.wait(lock, [this] { return !pending_ && !busy_; });
}

int RecoveryWriter::JobsDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::string RecoveryWriter::LastFailure() const {
  std::lock_guard lock(mutex_);
  return lastFailure_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    // Woken without a job, which happens only when stopping.
    if (!pending_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    // The disk work runs unlocked, so posting a job does not wait for it. busy_ was set under the
    // lock, so Flush cannot take the gap for idleness.
    lock.unlock();
    const FileResult result = job.Remove ? files_.Remove() : files_.Write(job.Game);
    lock.lock();
    busy_ = false;
    // Counts jobs carried out, failed ones too, but not those replaced while they waited.
    ++done_;
    // A later success does not clear the text: it tells of the last failure, not of the last job.
    if (!result) lastFailure_ = result.Reason;
    // Flush waits on the same condition variable as this loop.
    changed_.notify_all();
  }
}

// ---- Following the game ----

RecoveryKeeper::RecoveryKeeper(const clock::ClockEngine& engine,
                               std::function<const scoresheet::ScoreSheet*()> sheet,
                               RecoveryWriter& writer, std::function<GameDate()> today)
    : engine_(engine), sheet_(std::move(sheet)), writer_(writer), today_(std::move(today)) {}

void RecoveryKeeper::Arm() {
  armed_ = true;
  // Observes at once, so a game already in progress is posted without waiting for its next change.
  Observe();
}

void RecoveryKeeper::Observe() {
  if (!armed_ || ended_) return;
  GameSnapshot now = TakeSnapshot(engine_, sheet_(), today_());
  switch (NextRecoveryAction(now, lastKey_ ? &*lastKey_ : nullptr, setOnDisk_)) {
    case RecoveryAction::None:
      break;
    case RecoveryAction::Remove:
      writer_.PostRemove();
      setOnDisk_ = false;
      lastKey_.reset();
      break;
    case RecoveryAction::Write:
      // The key is taken before the snapshot is moved away in the next line.
      lastKey_ = now.Key;
      writer_.PostWrite(std::move(now));
      setOnDisk_ = true;
      break;
  }
}

void RecoveryKeeper::EndCleanly() {
  // Set first, so no later Observe can post a write that would bring the set back. The removal is
  // posted even when the keeper was never armed.
  ended_ = true;
  writer_.PostRemove();
  writer_.Flush();
}

}  // namespace kronopax::games
