// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SettingsStore: the one owner of the settings record. It reads the record
// from the settings file (or from a saved game's .bin file), fills it from the
// setup dialog or from the running clock and writes it back whole.
//
// The record has two forms. The settings form (WriteRecord with the dialog's
// values) stores times as whole minutes and options as 0/1 in 16-bit slots,
// plus the language in slot 300. The game form (GameRecordBytes, from the
// clock) stores the times as minutes in doubles, the options as Booleans, and
// adds the clock state at RecordBase + 14 to + 21; it leaves slot 300 alone. Either
// writer keeps every slot it does not set as the last record the store read
// or wrote left it.
//
// Every read takes the file's bytes at that moment and every write replaces
// the file atomically, after which it holds exactly the 1000 slots. The
// readers are plain functions of a record (ClockRecordOf, DialogValuesOf,
// LanguageOf), and ReadRecord reads one from a file; the store adds which
// file each use reads, and keeps the last record it read or wrote, which the
// next write starts from.
//
// Damaged files never crash the reader and never reach the clock: see
// SettingsRecord::Decode and ReadNames for the bytes, and the readers below
// for values no writer produces.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock_state.h"
#include "clock/time_control.h"
#include "io/replace_file.h"
#include "settings/settings_record.h"
#include "settings/setup_dialog_values.h"

namespace kronopax::settings {

// The store's writes say whether they worked as every file write does.
using io::FileResult;

inline constexpr int32_t kSettingsFileMissingEvent = 22677;

struct LocateResult {
  bool Found = false;    // the file exists, or has just been created
  bool Created = false;  // it did not exist and this call created it
  std::string Path;
  std::string Reason;  // why it could be neither found nor created
  explicit operator bool() const { return Found; }
  // One line for standard error, naming the path and the reason.
  std::string ErrorLine() const;
};

// Why a record file could not be read whole.
enum class ReadFault { None, Missing, Unreadable, Empty, CutShort, UnknownTag };

struct RecordRead {
  // The slots up to the first damaged one (the empty record for a file that
  // is missing or unreadable). The settings file is read this far; a saved
  // game is refused unless the record is whole.
  SettingsRecord Record;
  ReadFault Fault = ReadFault::None;
  bool Whole() const { return Fault == ReadFault::None; }
};

// The record in the file at `path`: Missing when no regular file is there,
// Unreadable when it cannot be opened, otherwise what CheckWhole finds.
RecordRead ReadRecord(const std::string& path);

// The clock values only the game form holds.
struct StoredClock {
  ByPlayer<int32_t> ClockValue{};
  ByPlayer<bool> SecondPeriodDue{};
  ByPlayer<int32_t> MoveNumbers{};
  bool WhiteToMove = false;
  bool GameStarted = false;
  // Sets these values in `state`, leaving the rest of it alone.
  void ApplyTo(clock::ClockState& state) const;
};

// What the clock takes from a record: its setup and, in the game form, its
// state.
struct ClockRecord {
  clock::TimeControl TimeControl;
  clock::ClockOptions Options;
  StoredClock Clock;
  int RecordBase = 2;  // where the values were found, after the names
};

// The time control, the names, the options and the sounds, and the clock
// state. Empty slots read as 0 or False, so an empty record gives second
// periods and bonuses of zero, clock type 0, one move in the first period,
// the sounds at index 0 and a clock as after a reset. Stored minutes become
// seconds by x 60, halves to even. Values no run produces give the DEFAULT
// preset's value: a first period of 0 seconds (a clock would start at its
// end) or negative or beyond 10^9 seconds (20 minutes; counting up, the limit
// grows by each second period and can pass a day), a second period or bonus
// that is negative or beyond 24 hours (20 minutes, 0), a clock type outside 0
// to 3 (1), moves outside 0 to 98 (40 moves), a sound index outside its table
// (1). A clock value that is negative or beyond 10^9 seconds (a clock can
// pass a day when bonuses pile up), or a move number outside 0 to 9999, gives
// 0, as after a reset.
ClockRecord ClockRecordOf(const SettingsRecord& record);

// Sets every control of `dialog` but the language list. An empty slot gives
// the DEFAULT preset's value (an empty record shows the DEFAULT setup with
// empty names); a check box is ticked for any non-zero value, so the game
// form's True shows ticked. Values no scroll bar or list can hold give the
// DEFAULT preset's value. A dialog that runs its clock-type rules when the
// type is set must set the type first and the scroll values after it.
void DialogValuesOf(const SettingsRecord& record, SetupDialogValues& dialog);

// The language in slot 300: 2 (English) when it is empty or not 1 to 3.
int32_t LanguageOf(const SettingsRecord& record);

// A saved game's record, or why it was refused.
struct GameRecordRead {
  ClockRecord Game;
  ReadFault Fault = ReadFault::None;
  explicit operator bool() const { return Fault == ReadFault::None; }
};

class SettingsStore {
 public:
  using LogWriter = std::function<void(int32_t code)>;
  SettingsStore(std::string settingsFile, LogWriter writeLog);

  // Makes sure the settings file is there. When it is missing it is created
  // with the DEFAULT setup in the settings form, empty names and English.
  // Only when it can be neither found nor created does it write event 22677
  // to the log and fail; the caller must then end the process.
  [[nodiscard]] LocateResult LocateSettingsFile();
  const std::string& SettingsFile() const { return settingsFile_; }

  // The settings form into the settings file: names (each cut to 128
  // characters) and values from the dialog, `languageIndex` into slot 300.
  [[nodiscard]] FileResult WriteRecord(const SetupDialogValues& dialog, int32_t languageIndex);
  // The game form as the bytes of a saved game's .bin, from the clock: the
  // whole names of `options.PlayerNames` (cut to 128 characters), the time
  // control, the options, the sound indices and the clock state. A saved
  // game puts them in place together with its other files.
  std::vector<uint8_t> GameRecordBytes(const clock::TimeControl& timeControl,
                                       const clock::ClockOptions& options,
                                       const clock::ClockState& state);

  // The settings file read into the setup dialog's controls (DialogValuesOf).
  void LoadRecordIntoDialog(SetupDialogValues& dialog);
  // LocateSettingsFile, then the settings file as the clock takes it
  // (ClockRecordOf); nothing when the file cannot be found.
  std::optional<ClockRecord> LoadClockSetup();
  // The saved game in the .bin at `path`. A record that is not whole is
  // refused and leaves the record in memory as it was.
  GameRecordRead LoadGameRecord(const std::string& path);
  // LocateSettingsFile, then the language from slot 300 (LanguageOf). Leaves
  // `languageIndex` alone when the file cannot be found; the result says so.
  [[nodiscard]] LocateResult LoadLanguage(int32_t& languageIndex);

  // The record in memory: the last one read, with the changes since.
  const SettingsRecord& Record() const { return record_; }

 private:
  const SettingsRecord& ReadSettingsFile();

  std::string settingsFile_;
  LogWriter writeLog_;
  SettingsRecord record_;
};

}  // namespace kronopax::settings
