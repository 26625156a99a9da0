// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record (KRONOPAX.dat and a game's .bin) through every loader:
// the bytes, the names, the time control, the clock state, the setup dialog's
// values and the language. Every value read lies in the range its reader
// promises, and a record encodes and decodes to itself.

#include <span>

#include "clock/clock_state.h"
#include "clock/sound_tables.h"
#include "clock/time_control.h"
#include "fuzz_support.h"
#include "settings/settings_record.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_values.h"

namespace {

using namespace kronopax;

size_t Characters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

bool Within(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

constexpr int32_t kDay = 24 * 60 * 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const settings::SettingsRecord record = settings::SettingsRecord::Decode(bytes);
  // Bytes, not slots, are compared: a NaN slot is no equal of itself.
  const std::vector<uint8_t> encoded = record.Encode();
  FUZZ_CHECK(settings::SettingsRecord::Decode(encoded).Encode() == encoded);
  const settings::StoredNames names = record.ReadNames();
  FUZZ_CHECK(Within(names.RecordBase, 2, settings::kSlotCount + 1));

  const auto file = fuzz::ScratchFolder() / "KRONOPAX.dat";
  fuzz::WriteBytes(file, {reinterpret_cast<const char*>(data), size});
  settings::SettingsStore store(file.string(), nullptr);

  // The file read as a load reads it: the record it gives is the one the
  // bytes decode to, refused unless whole.
  const settings::RecordRead read = settings::ReadRecord(file.string());
  FUZZ_CHECK(read.Record.Encode() == encoded);
  FUZZ_CHECK(read.Whole() ==
             (settings::SettingsRecord::CheckWhole(bytes) == settings::RecordFault::None));
  FUZZ_CHECK(static_cast<bool>(store.LoadGameRecord(file.string())) == read.Whole());

  const settings::ClockRecord clockRecord = settings::ClockRecordOf(record);
  const clock::TimeControl& tc = clockRecord.TimeControl;
  const clock::ClockOptions& options = clockRecord.Options;
  for (const Player p : kPlayers) {
    // A first period grows by the second when counting up: up to 10^9 s.
    FUZZ_CHECK(Within(tc.FirstPeriodTime[p], 1, 1'000'000'000));
    FUZZ_CHECK(Within(tc.SecondPeriodTime[p], 0, kDay));
    FUZZ_CHECK(Within(tc.BonusTime[p], 0, kDay));
    FUZZ_CHECK(Characters(options.PlayerNames[p]) <= settings::kMaxNameLength);
  }
  FUZZ_CHECK(Within(tc.ClockType, 0, clock::kLastClockType));
  FUZZ_CHECK(tc.SecondPeriodEnabled == clock::HasSecondPeriod(tc.ClockType));
  FUZZ_CHECK(Within(tc.MovesFirstPeriod, 1, 99));
  FUZZ_CHECK(Within(options.ButtonSoundIndex, 0,
                    static_cast<int32_t>(clock::ButtonSoundNames.size()) - 1));
  FUZZ_CHECK(
      Within(options.FlagSoundIndex, 0, static_cast<int32_t>(clock::FlagSoundNames.size()) - 1));
  FUZZ_CHECK(options.ButtonSound == clock::ButtonSoundNames[options.ButtonSoundIndex]);
  FUZZ_CHECK(options.FlagSound == clock::FlagSoundNames[options.FlagSoundIndex]);

  const settings::StoredClock& state = clockRecord.Clock;
  for (const Player p : kPlayers) {
    FUZZ_CHECK(state.ClockValue[p] >= 0);
    FUZZ_CHECK(Within(state.MoveNumbers[p], 0, 9999));
  }

  settings::SetupDialogValues dialog;
  store.LoadRecordIntoDialog(dialog);
  for (const Player p : kPlayers) {
    FUZZ_CHECK(Within(dialog.FirstPeriodScroll[p], settings::kFirstPeriodScrollMin,
                      settings::kFirstPeriodScrollMax));
    FUZZ_CHECK(Within(dialog.SecondPeriodScroll[p], settings::kSecondPeriodScrollMin,
                      settings::kSecondPeriodScrollMax));
    FUZZ_CHECK(Within(dialog.BonusScroll[p], settings::kBonusScrollMin, settings::kBonusScrollMax));
  }
  FUZZ_CHECK(Within(dialog.ClockTypeCombo, 0, settings::kClockTypeComboLast));
  FUZZ_CHECK(Within(dialog.MovesCombo, 0, settings::kMovesComboLast));
  FUZZ_CHECK(
      Within(dialog.ButtonSoundCombo, 0, static_cast<int32_t>(clock::ButtonSoundNames.size()) - 1));
  FUZZ_CHECK(
      Within(dialog.FlagSoundCombo, 0, static_cast<int32_t>(clock::FlagSoundNames.size()) - 1));
  for (int32_t check : {dialog.CountDownCheck, dialog.TurnClockCheck, dialog.ShowMoveNumberCheck,
                        dialog.OpenScoreSheetCheck}) {
    FUZZ_CHECK(check == 0 || check == 1);
  }

  int32_t language = 0;
  if (store.LoadLanguage(language)) FUZZ_CHECK(Within(language, 1, 3));
  return 0;
}
