// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "clock/sound_tables.h"

namespace kronopax::settings {

namespace {

namespace fs = std::filesystem;

// Turns the settings record into clock and dialog values and back, and finds, creates, reads and
// writes the file that holds it. Readers take the record's base from ReadNames, writers from
// StoreNames, and address the other slots relative to it, except the language, which has a fixed
// slot. Reading goes from file bytes through ReadRecord to a SettingsRecord and on to
// ClockRecordOf, DialogValuesOf or LanguageOf, which replace values out of range one by one. The
// store's methods share record_: a read replaces it and the next write starts from it, so slots a
// writer does not set survive.
constexpr int32_t kDayInSeconds = 24 * 60 * 60;
constexpr int32_t kMostMoveNumber = 9999;
// A running clock can pass a day (Fischer bonuses pile up), and so can the
// first-period limit counting up (it grows by each second period), so these
// get a wider bound: far beyond any game, far from overflowing.
constexpr int32_t kMostClockValue = 1'000'000'000;
// Taken from the table's size, so an index that passes the range check can be used on the table,
// even after sounds are added or removed.
constexpr int32_t kLastButtonSound = static_cast<int32_t>(clock::ButtonSoundNames.size()) - 1;
constexpr int32_t kLastFlagSound = static_cast<int32_t>(clock::FlagSoundNames.size()) - 1;
constexpr int32_t kEnglish = 2;

// The settings form keeps its values in 16-bit slots, and the cast gives Set a value of that
// width. Anything above 32767 would not survive it.
int16_t Short(int32_t v) { return static_cast<int16_t>(v); }

// Sets the dialog's part of the record only. The slots for clock values, due flags, move numbers,
// side to move and game started keep what the record already held.
void FillSettingsForm(SettingsRecord& record, const SetupDialogValues& dialog,
                      int32_t languageIndex) {
  const auto& names = dialog.PlayerNameBox;
  // The names go in first because StoreNames returns the base that the offsets below are added to.
  const int base = record.StoreNames({names[Player::White], names[Player::Black]});
  for (const Player player : kPlayers) {
    // The record keeps White's value first, then Black's.
    const int p = static_cast<int>(Index(player));
    record.Set(base + offset::kFirstPeriodTime + p, Short(dialog.FirstPeriodScroll[player]));
    record.Set(base + offset::kSecondPeriodTime + p, Short(dialog.SecondPeriodScroll[player]));
    record.Set(base + offset::kBonusTime + p, Short(dialog.BonusScroll[player]));
  }
  record.Set(base + offset::kCountDown, Short(dialog.CountDownCheck));
  record.Set(base + offset::kTurnClock, Short(dialog.TurnClockCheck));
  record.Set(base + offset::kShowMoveNumber, Short(dialog.ShowMoveNumberCheck));
  record.Set(base + offset::kClockType, Short(dialog.ClockTypeCombo));
  record.Set(base + offset::kOpenScoreSheet, Short(dialog.OpenScoreSheetCheck));
  record.Set(base + offset::kMovesFirstPeriod, Short(dialog.MovesCombo));
  record.Set(base + offset::kButtonSound, Short(dialog.ButtonSoundCombo));
  record.Set(base + offset::kFlagSound, Short(dialog.FlagSoundCombo));
  // An absolute slot, not counted from the base, so it stays in place wherever the other values
  // begin. The index is passed as it is, without Short.
  record.Set(kLanguageSlot, languageIndex);
}

// A slot read as whole seconds from minutes, or `fallback` when that is not
// in [0, most].
int32_t SecondsFromMinutes(const Slot& slot, int32_t most, int32_t fallback) {
  // The range applies to the seconds, not the minutes. Rounding to whole seconds undoes the
  // division in GameRecordBytes: 100 seconds are stored as 1.666... minutes and come back as 100.
  return WholeNumberIn(NumberOf(slot) * 60, 0, most).value_or(fallback);
}

// A value out of range gives the fallback, not the nearest bound: clock type 7 with a range of 0
// to 3 and a fallback of 1 reads as 1, not 3. An empty slot counts as 0, so it gives 0 wherever
// the range allows that.
int32_t WholeOr(const Slot& slot, int32_t lo, int32_t hi, int32_t fallback) {
  return WholeNumberIn(NumberOf(slot), lo, hi).value_or(fallback);
}

// Compares with 0 and not with 1, so the 1 of the settings form and the True of the game form both
// count, whatever number True reads as.
bool IsTrue(const Slot& slot) { return NumberOf(slot) != 0; }

// The dialog shows the DEFAULT preset's value for an empty slot.
int32_t DialogValue(const Slot& slot, int32_t lo, int32_t hi, int32_t preset) {
  // The test for an empty slot has to come first, since WholeOr would take it as a valid 0. An
  // empty moves slot shows position 39 here, while ClockRecordOf reads it as position 0, one move.
  return IsEmpty(slot) ? preset : WholeOr(slot, lo, hi, preset);
}

// Gives exactly 0 or 1, so a Boolean from the game form never reaches the dialog as some other
// number.
int32_t DialogCheck(const Slot& slot, int32_t preset) {
  return IsEmpty(slot) ? preset : IsTrue(slot) ? 1 : 0;
}

}  // namespace

// Reason is filled only when locating failed, so the line makes sense only for a result whose
// Found is false.
std::string LocateResult::ErrorLine() const {
  return "kronopax: cannot find or create the settings file " + Path + ": " + Reason;
}

// Decodes whatever bytes there are and only then looks for the fault, so the caller gets the
// readable slots along with the reason the rest is absent. The checks on the file come before the
// check on its bytes, to keep a missing file from being reported as an empty one.
RecordRead ReadRecord(const std::string& path) {
  const std::vector<uint8_t> bytes = io::ReadFileStart(path, kMaxRecordBytes);
  RecordRead read{SettingsRecord::Decode(bytes), ReadFault::None};
  std::error_code ec;
  // With the error code, a failed lookup returns false instead of throwing and counts as Missing.
  // So does a folder at this path.
  if (!fs::is_regular_file(path, ec)) {
    read.Fault = ReadFault::Missing;
  } else if (!std::ifstream(path, std::ios::binary).good()) {
    read.Fault = ReadFault::Unreadable;
  } else {
    switch (SettingsRecord::CheckWhole(bytes)) {
      case RecordFault::None:
        break;
      case RecordFault::Empty:
        read.Fault = ReadFault::Empty;
        break;
      case RecordFault::CutShort:
        read.Fault = ReadFault::CutShort;
        break;
      case RecordFault::UnknownTag:
        read.Fault = ReadFault::UnknownTag;
        break;
    }
  }
  return read;
}

void StoredClock::ApplyTo(clock::ClockState& state) const {
  state.ClockValue = ClockValue;
  state.SecondPeriodDue = SecondPeriodDue;
  state.MoveNumbers = MoveNumbers;
  state.WhiteToMove = WhiteToMove;
  state.GameStarted = GameStarted;
}

// Works on any record, even an empty or partly decoded one, because each value is checked and
// replaced by itself. One bad slot does not cost the others.
ClockRecord ClockRecordOf(const SettingsRecord& record) {
  ClockRecord read;
  const StoredNames stored = record.ReadNames();
  read.RecordBase = stored.RecordBase;
  clock::TimeControl& timeControl = read.TimeControl;
  clock::ClockOptions& options = read.Options;
  for (const Player p : kPlayers) options.PlayerNames[p] = stored.Names[Index(p)];
  // Hands out references into the record, with n counted from the base just read.
  const auto at = [&](int n) -> const Slot& { return record.At(stored.RecordBase + n); };
  const SetupDialogValues preset;

  for (const Player player : kPlayers) {
    // The record keeps White's value first, then Black's.
    const int p = static_cast<int>(Index(player));
    // No dialog gives a first period of 0; read as it stands, the clock would
    // run below zero from the first second.
    const int32_t first = SecondsFromMinutes(at(offset::kFirstPeriodTime + p), kMostClockValue, 0);
    // The fallback of 0 above puts empty, negative, too large and true zero into one case, which
    // becomes the preset: 20 minutes x 60 = 1200 seconds. A second period of 0 is kept as it is.
    timeControl.FirstPeriodTime[player] = first > 0 ? first : preset.FirstPeriodScroll[player] * 60;
    timeControl.SecondPeriodTime[player] = SecondsFromMinutes(
        at(offset::kSecondPeriodTime + p), kDayInSeconds, preset.SecondPeriodScroll[player] * 60);
    // Both forms store the bonus in seconds, so it is not multiplied by 60 like the periods.
    timeControl.BonusTime[player] =
        WholeOr(at(offset::kBonusTime + p), 0, kDayInSeconds, preset.BonusScroll[player]);
  }
  timeControl.CountDown = IsTrue(at(offset::kCountDown));
  options.TurnClock = IsTrue(at(offset::kTurnClock));
  options.ShowMoveNumber = IsTrue(at(offset::kShowMoveNumber));
  timeControl.ClockType =
      WholeOr(at(offset::kClockType), 0, clock::kLastClockType, preset.ClockTypeCombo);
  // Not stored in the record but derived from the type, after the type has been brought into
  // range.
  timeControl.SecondPeriodEnabled = clock::HasSecondPeriod(timeControl.ClockType);
  options.OpenScoreSheet = IsTrue(at(offset::kOpenScoreSheet));
  // The slot holds a list position and the clock wants a count: position 39 means 40 moves.
  // GameRecordBytes takes the 1 off again.
  timeControl.MovesFirstPeriod =
      WholeOr(at(offset::kMovesFirstPeriod), 0, kMovesComboLast, preset.MovesCombo) + 1;
  options.ButtonSoundIndex =
      WholeOr(at(offset::kButtonSound), 0, kLastButtonSound, preset.ButtonSoundCombo);
  // The name is looked up from the checked index, so the two always agree and the lookup stays
  // inside the table.
  options.ButtonSound = std::string(clock::ButtonSoundNames[options.ButtonSoundIndex]);
  options.FlagSoundIndex =
      WholeOr(at(offset::kFlagSound), 0, kLastFlagSound, preset.FlagSoundCombo);
  options.FlagSound = std::string(clock::FlagSoundNames[options.FlagSoundIndex]);

  StoredClock& state = read.Clock;
  for (const Player player : kPlayers) {
    const int p = static_cast<int>(Index(player));
    state.ClockValue[player] = WholeOr(at(offset::kClockValue + p), 0, kMostClockValue, 0);
    state.SecondPeriodDue[player] = IsTrue(at(offset::kSecondPeriodDue + p));
    state.MoveNumbers[player] = WholeOr(at(offset::kMoveNumbers + p), 0, kMostMoveNumber, 0);
  }
  // White's number is Black's or one more in every game; with any other pair
  // the clock would refuse to charge or to press, so they read as after a
  // reset.
  auto& mn = state.MoveNumbers;
  // 12 and 12 or 12 and 11 (White first) stand; 12 and 10 or 11 and 12 become 0 and 0. Only the
  // numbers are reset, the clock values stay as read.
  if (mn[Player::White] != mn[Player::Black] && mn[Player::White] != mn[Player::Black] + 1) {
    mn = {0, 0};
  }
  state.WhiteToMove = IsTrue(at(offset::kWhiteToMove));
  state.GameStarted = IsTrue(at(offset::kGameStarted));
  return read;
}

void DialogValuesOf(const SettingsRecord& record, SetupDialogValues& dialog) {
  const StoredNames stored = record.ReadNames();
  for (const Player p : kPlayers) dialog.PlayerNameBox[p] = stored.Names[Index(p)];
  const auto at = [&](int n) -> const Slot& { return record.At(stored.RecordBase + n); };
  const SetupDialogValues preset;

  dialog.ClockTypeCombo =
      DialogValue(at(offset::kClockType), 0, kClockTypeComboLast, preset.ClockTypeCombo);
  // White's first period slot decides for all three columns. If it is empty the times count as
  // never stored and the presets go in together; if not, the slots are read one by one, and an
  // empty one among them reads as 0.
  if (IsEmpty(at(offset::kFirstPeriodTime))) {
    dialog.FirstPeriodScroll = preset.FirstPeriodScroll;
    dialog.SecondPeriodScroll = preset.SecondPeriodScroll;
    dialog.BonusScroll = preset.BonusScroll;
  } else {
    for (const Player player : kPlayers) {
      const int p = static_cast<int>(Index(player));
      // Scroll bars count in minutes, so the slot is used without the x 60 that ClockRecordOf
      // applies.
      dialog.FirstPeriodScroll[player] =
          WholeOr(at(offset::kFirstPeriodTime + p), kFirstPeriodScrollMin, kFirstPeriodScrollMax,
                  preset.FirstPeriodScroll[player]);
      dialog.SecondPeriodScroll[player] =
          WholeOr(at(offset::kSecondPeriodTime + p), kSecondPeriodScrollMin, kSecondPeriodScrollMax,
                  preset.SecondPeriodScroll[player]);
      dialog.BonusScroll[player] = WholeOr(at(offset::kBonusTime + p), kBonusScrollMin,
                                           kBonusScrollMax, preset.BonusScroll[player]);
    }
  }
  dialog.CountDownCheck = DialogCheck(at(offset::kCountDown), preset.CountDownCheck);
  dialog.TurnClockCheck = DialogCheck(at(offset::kTurnClock), preset.TurnClockCheck);
  dialog.ShowMoveNumberCheck = DialogCheck(at(offset::kShowMoveNumber), preset.ShowMoveNumberCheck);
  dialog.OpenScoreSheetCheck = DialogCheck(at(offset::kOpenScoreSheet), preset.OpenScoreSheetCheck);
  dialog.MovesCombo =
      DialogValue(at(offset::kMovesFirstPeriod), 0, kMovesComboLast, preset.MovesCombo);
  dialog.ButtonSoundCombo =
      DialogValue(at(offset::kButtonSound), 0, kLastButtonSound, preset.ButtonSoundCombo);
  dialog.FlagSoundCombo =
      DialogValue(at(offset::kFlagSound), 0, kLastFlagSound, preset.FlagSoundCombo);
}

int32_t LanguageOf(const SettingsRecord& record) {
  return WholeOr(record.At(kLanguageSlot), 1, 3, kEnglish);
}

SettingsStore::SettingsStore(std::string settingsFile, LogWriter writeLog)
    : settingsFile_(std::move(settingsFile)), writeLog_(std::move(writeLog)) {}

LocateResult SettingsStore::LocateSettingsFile() {
  LocateResult result;
  result.Path = settingsFile_;
  std::error_code ec;
  // The error code keeps a failed lookup from throwing. A status that could not be determined does
  // not count as existing, so control goes on to the creation below.
  const fs::file_status status = fs::status(settingsFile_, ec);
  if (fs::exists(status) && !fs::is_directory(status)) {
    // A file that is there but cannot be read would read as the empty
    // record, a clock of zero times; that is no settings file either.
    if (!std::ifstream(settingsFile_, std::ios::binary)) {
      if (writeLog_) writeLog_(kSettingsFileMissingEvent);
      result.Reason = "cannot read it";
      return result;
    }
    result.Found = true;
    return result;
  }

  // The first run: start from the DEFAULT setup, as if DEFAULT and OK had
  // been pressed in the setup dialog.
  const fs::path folder = fs::path(settingsFile_).parent_path();
  FileResult written;
  // The first case that applies supplies the reason, and the file is written only when none of the
  // obstacles is found.
  if (settingsFile_.empty()) {
    written = {false, "no path", std::make_error_code(std::errc::no_such_file_or_directory)};
  } else if (fs::is_directory(status)) {
    written = {false, "a folder of that name is in the way",
               std::make_error_code(std::errc::is_a_directory)};
  } else if (!folder.empty() && !fs::create_directories(folder, ec) && ec) {
    // create_directories also returns false when the folder is already there, so only a set error
    // code means failure. A bare file name has no parent folder and skips this step.
    written = {false, "cannot create its folder: " + ec.message(), ec};
  } else {
    // Built in a local record, so record_ does not change until a caller reads the new file.
    SettingsRecord fresh;
    FillSettingsForm(fresh, DefaultSetupValues(kEnglish), kEnglish);
    written = io::ReplaceFileAtomically(settingsFile_, fresh.Encode());
  }
  if (!written) {
    if (writeLog_) writeLog_(kSettingsFileMissingEvent);
    result.Reason = written.Reason;
    return result;
  }
  result.Found = true;
  result.Created = true;
  return result;
}

// Drops the fault on purpose of its callers' needs: a damaged settings file is used as far as it
// could be decoded. The reference is to record_, so the next read or write changes what it shows.
const SettingsRecord& SettingsStore::ReadSettingsFile() {
  record_ = ReadRecord(settingsFile_).Record;
  return record_;
}

// The new values go into record_ before the file is written, so they stay there even when the
// write fails, until the next read.
FileResult SettingsStore::WriteRecord(const SetupDialogValues& dialog, int32_t languageIndex) {
  FillSettingsForm(record_, dialog, languageIndex);
  return io::ReplaceFileAtomically(settingsFile_, record_.Encode());
}

// Writes no file, but it does change record_, which then holds the game form. The language slot
// keeps its value.
std::vector<uint8_t> SettingsStore::GameRecordBytes(const clock::TimeControl& timeControl,
                                                    const clock::ClockOptions& options,
                                                    const clock::ClockState& state) {
  const auto& names = options.PlayerNames;
  const int base = record_.StoreNames({names[Player::White], names[Player::Black]});
  for (const Player player : kPlayers) {
    const int p = static_cast<int>(Index(player));
    // Dividing by 60.0 keeps the fraction: 90 seconds become 1.5 minutes, where whole-number
    // division would give 1.
    record_.Set(base + offset::kFirstPeriodTime + p, timeControl.FirstPeriodTime[player] / 60.0);
    record_.Set(base + offset::kSecondPeriodTime + p, timeControl.SecondPeriodTime[player] / 60.0);
    record_.Set(base + offset::kBonusTime + p, timeControl.BonusTime[player]);
    record_.Set(base + offset::kClockValue + p, state.ClockValue[player]);
    record_.Set(base + offset::kSecondPeriodDue + p, state.SecondPeriodDue[player]);
    record_.Set(base + offset::kMoveNumbers + p, state.MoveNumbers[player]);
  }
  record_.Set(base + offset::kCountDown, timeControl.CountDown);
  record_.Set(base + offset::kTurnClock, options.TurnClock);
  record_.Set(base + offset::kShowMoveNumber, options.ShowMoveNumber);
  record_.Set(base + offset::kClockType, timeControl.ClockType);
  record_.Set(base + offset::kOpenScoreSheet, options.OpenScoreSheet);
  record_.Set(base + offset::kMovesFirstPeriod, timeControl.MovesFirstPeriod - 1);
  record_.Set(base + offset::kButtonSound, options.ButtonSoundIndex);
  record_.Set(base + offset::kFlagSound, options.FlagSoundIndex);
  record_.Set(base + offset::kWhiteToMove, state.WhiteToMove);
  record_.Set(base + offset::kGameStarted, state.GameStarted);
  return record_.Encode();
}

// Does not make sure the file exists. SetupDialogModel::Load calls LocateSettingsFile first;
// without a file the dialog would show the DEFAULT setup.
void SettingsStore::LoadRecordIntoDialog(SetupDialogValues& dialog) {
  DialogValuesOf(ReadSettingsFile(), dialog);
}

std::optional<ClockRecord> SettingsStore::LoadClockSetup() {
  if (!LocateSettingsFile()) return std::nullopt;
  return ClockRecordOf(ReadSettingsFile());
}

GameRecordRead SettingsStore::LoadGameRecord(const std::string& path) {
  RecordRead read = ReadRecord(path);
  // Checked while the record is still local, so a refused game cannot disturb record_. The
  // ClockRecord returned with the fault holds just its defaults.
  if (!read.Whole()) return {ClockRecord{}, read.Fault};
  // From here on the next write starts from the saved game's slots, not from those of the settings
  // file.
  record_ = std::move(read.Record);
  return {ClockRecordOf(record_), ReadFault::None};
}

LocateResult SettingsStore::LoadLanguage(int32_t& languageIndex) {
  LocateResult located = LocateSettingsFile();
  if (!located) return located;
  languageIndex = LanguageOf(ReadSettingsFile());
  return located;
}

}  // namespace kronopax::settings
