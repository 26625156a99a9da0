// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SettingsStore: the one owner of the settings record. It reads the record
// from the settings file (or from a saved game's .bin file), fills it from the
// setup dialog or from the running clock and writes it back whole.
//
// The record has two forms. The settings form (WriteRecord with the dialog's
// values) stores times as whole minutes and options as 0/1 in 16-bit slots,
// plus the language in slot 300. The game form (WriteRecord with the clock)
// stores the times as minutes in doubles, the options as Booleans, and adds
// the clock state at RecordBase + 14 to + 21; it leaves slot 300 alone. Either
// writer keeps every slot it does not set as the last read left it.
//
// Call sequences:
//   start-up, each window's load   LoadLanguage
//   clock window load              LocateSettingsFile, OpenRecordFile, LoadTimeControl
//   clock reset                    LocateSettingsFile, OpenRecordFile, LoadTimeControl,
//                                  then the engine's ResetClockState
//   setup dialog load              LocateSettingsFile, OpenRecordFile, DefaultSetupValues,
//                                  LoadRecordIntoDialog, CloseRecordFile
//   setup dialog OK                OpenRecordFile, WriteRecord(dialog, language),
//                                  CloseRecordFile, then as at a clock reset
//   saving a game                  SetRecordPath(<game>.bin), OpenRecordFile,
//                                  WriteRecord(clock), CloseRecordFile
//   loading a game                 SetRecordPath(<game>.bin), OpenRecordFile,
//                                  LoadTimeControl, LoadClockState
// The next LocateSettingsFile points the store back at the settings file.
//
// Opening and closing only keep track of which file the next read takes; no
// file handle stays open in between. Every read takes the
// file's bytes at that moment (a file that is missing reads as the empty
// record) and every write replaces the file atomically, after which it holds
// exactly the 1000 slots.
//
// Damaged files never crash the reader and never reach the clock: see
// SettingsRecord::Decode and ReadNames for the bytes, and the readers below
// for values no writer produces.

#include <cstdint>
#include <functional>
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

class SettingsStore {
 public:
  using LogWriter = std::function<void(int32_t code)>;
  // `settingsFile` is the path LocateSettingsFile points the store at.
  SettingsStore(std::string settingsFile, LogWriter writeLog);

  // Points the store at the settings file. When the file is missing it is
  // created with the DEFAULT setup in the settings form, empty names and
  // English. Only when it can be neither found nor created does it write event
  // 22677 to the log and fail; the caller must then end the process.
  [[nodiscard]] LocateResult LocateSettingsFile();
  // Points the store at another record file, a saved game's .bin.
  void SetRecordPath(std::string path);
  const std::string& RecordPath() const { return path_; }
  const std::string& SettingsFile() const { return settingsFile_; }

  void OpenRecordFile() { open_ = true; }
  void CloseRecordFile() { open_ = false; }
  bool IsRecordFileOpen() const { return open_; }

  // The settings form: names (each cut to 128 characters) and values from the
  // dialog, `languageIndex` into slot 300.
  [[nodiscard]] FileResult WriteRecord(const SetupDialogValues& dialog, int32_t languageIndex);
  // The game form, from the clock: the whole names of `options.PlayerNames`
  // (cut to 128 characters), the time control, the options, the sound indices
  // and the clock state.
  [[nodiscard]] FileResult WriteRecord(const clock::TimeControl& timeControl,
                                       const clock::ClockOptions& options,
                                       const clock::ClockState& state);
  // The same record as the bytes of the file, without writing it: a saved
  // game puts them in place together with its other files.
  std::vector<uint8_t> GameRecordBytes(const clock::TimeControl& timeControl,
                                       const clock::ClockOptions& options,
                                       const clock::ClockState& state);

  // Reads the record and sets every control of `dialog` but the language
  // list. An empty slot gives the DEFAULT preset's value (an empty record
  // shows the DEFAULT setup with empty names); a check box is ticked for any
  // non-zero value, so the game form's True shows ticked. Values no scroll bar
  // or list can hold give the DEFAULT preset's value. A dialog that runs its
  // clock-type rules when the type is set must set the type first and the
  // scroll values after it. Leaves the file open.
  void LoadRecordIntoDialog(SetupDialogValues& dialog);

  // Reads the record, sets the time control, the names, options and sounds,
  // and closes the file. Empty slots read as 0 or False, so an empty record
  // gives second periods and bonuses of zero, clock type 0, one move in the
  // first period and the sounds at index 0. Stored minutes become seconds by
  // x 60, halves to even. Values no run produces give the DEFAULT preset's
  // value: a first period of 0 seconds (a clock would start at its end) or
  // negative or beyond 10^9 seconds (20 minutes; counting up, the limit grows
  // by each second period and can pass a day), a second period or bonus that
  // is negative or beyond 24 hours (20 minutes, 0), a clock type outside 0 to
  // 3 (1), moves outside 0 to 98 (40 moves), a sound index outside its table
  // (1).
  void LoadTimeControl(clock::TimeControl& timeControl, clock::ClockOptions& options);

  // The clock state from the record in memory, at the RecordBase of the
  // LoadTimeControl just before; no record may be read in between. A clock
  // value that is negative or beyond 10^9 seconds (a clock can pass a day
  // when bonuses pile up), or a move number outside 0 to 9999, gives 0, as
  // after a reset. Leaves the rest of `state` alone.
  void LoadClockState(clock::ClockState& state) const;

  // LocateSettingsFile, then the language from slot 300: 2 (English) when it
  // is empty or not 1 to 3. Leaves `languageIndex` alone when the file cannot
  // be found; the result says so.
  [[nodiscard]] LocateResult LoadLanguage(int32_t& languageIndex);

  // The record in memory: the last one read, with the changes since.
  const SettingsRecord& Record() const { return record_; }
  // The RecordBase the last LoadTimeControl found.
  int LoadedRecordBase() const { return loadedRecordBase_; }

 private:
  void ReadRecord();

  std::string settingsFile_;
  LogWriter writeLog_;
  std::string path_;
  bool open_ = false;
  SettingsRecord record_;
  int loadedRecordBase_ = 2;
};

}  // namespace kronopax::settings
