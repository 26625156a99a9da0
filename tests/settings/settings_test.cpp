// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "clock/sound_tables.h"
#include "io/replace_file.h"
#include "settings/settings_record.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog_values.h"
#include "temp_folder.h"
#include "unprivileged_child.h"

namespace kronopax::settings {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Checks the settings store from both ends: the exact bytes it writes, and what its readers make
// of whole, damaged and random files. Small builders compose records by hand, so that the encoder
// is not only compared with itself. The fixture gives each test a store over a folder of its own
// and collects the event codes the store reports. One file is read in two ways: into the setup
// dialog, in whole minutes and list positions, and into the clock's setup, in seconds. The two
// readers treat empty slots differently, so the damage tests check both.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}
// An empty slot is the 2-byte tag 0 with no value after it, so 1000 empty slots take 2000 bytes.
Bytes Empties(int count) { return Bytes(static_cast<std::size_t>(2 * count), 0); }
// Tag 2, then the 16-bit value with its low byte first: 20 becomes 02 00 14 00 and -5 becomes 02
// 00 FB FF.
Bytes Short(int16_t v) {
  return {2, 0, static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
}
// Tag 3, then the 32-bit value with its low byte first. The shifts work on an unsigned copy, so a
// negative value gives its two's complement bytes: -5 becomes FB FF FF FF.
Bytes Long(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {3,
          0,
          static_cast<uint8_t>(u),
          static_cast<uint8_t>(u >> 8),
          static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

}  // namespace

// Readable failures for the dialog's values.
void PrintTo(const SetupDialogValues& d, std::ostream* os) {
  *os << "{names \"" << d.PlayerNameBox[Player::White].substr(0, 20) << "\" \""
      << d.PlayerNameBox[Player::Black].substr(0, 20) << "\" first "
      << d.FirstPeriodScroll[Player::White] << "," << d.FirstPeriodScroll[Player::Black]
      << " second " << d.SecondPeriodScroll[Player::White] << ","
      << d.SecondPeriodScroll[Player::Black] << " bonus " << d.BonusScroll[Player::White] << ","
      << d.BonusScroll[Player::Black] << " checks " << d.CountDownCheck << d.TurnClockCheck
      << d.ShowMoveNumberCheck << d.OpenScoreSheetCheck << " type " << d.ClockTypeCombo << " moves "
      << d.MovesCombo << " sounds " << d.ButtonSoundCombo << "," << d.FlagSoundCombo << " language "
      << d.LanguageCombo << "}";
}

namespace {

// Walks from lead byte to lead byte. The high bits of a lead byte tell how many bytes of the form
// 10xxxxxx must follow; a byte that can't lead gives -1 and ends the check. An empty text is
// valid.
bool IsValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80             ? 0
                      : (c & 0xE0) == 0xC0 ? 1
                      : (c & 0xF0) == 0xE0 ? 2
                      : (c & 0xF8) == 0xF0 ? 3
                                           : -1;
    // The bytes left include the lead byte, so there must be more of them than `extra`. A
    // three-byte character starting at index 4 of a six-byte text has 2 bytes left and needs 3, so
    // it is refused before the loop could read past the end.
    if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// A store over a private folder; the log events it writes are kept.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Makes the outer folder only. The inner one, kronopax, is left missing, because the first-run
  // test needs the store to create it.
  void SetUp() override {
    folder_ = testing_support::NewTempFolder("kronopax-settings");
    fs::create_directories(folder_);
    settingsFile_ = (folder_ / "kronopax" / "KRONOPAX.dat").string();
    store_ = std::make_unique<SettingsStore>(settingsFile_,
                                             [this](int32_t code) { events_.push_back(code); });
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The limit of 1 MiB is far above a record: 1000 slots of doubles, at 10 bytes each, take 10000
  // bytes.
  Bytes FileBytes(const std::string& path) const { return io::ReadFileStart(path, 1 << 20); }
  // Plants bytes without going through the store. The file is cut to nothing first, since loops
  // write case after case to one path and the tail of a longer case would otherwise stay behind a
  // shorter one.
  void PutFile(const std::string& path, const Bytes& bytes) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // The settings form of `dialog` in the settings file, written the way OK does.
  void WriteSettings(const SetupDialogValues& dialog, int32_t language = 2) {
    // A failed ASSERT leaves this helper only; the calling test goes on to its next line.
    ASSERT_TRUE(store_->LocateSettingsFile());
    ASSERT_TRUE(store_->WriteRecord(dialog, language));
  }
  // Locates the file before loading it, as the program's own order requires of the fixture, and
  // starts from the DEFAULT values for language 2. A field that the load leaves alone therefore
  // shows as the preset's.
  SetupDialogValues ReadDialog() {
    EXPECT_TRUE(store_->LocateSettingsFile());
    SetupDialogValues dialog = DefaultSetupValues(2);
    store_->LoadRecordIntoDialog(dialog);
    return dialog;
  }
  // The settings file as a reset reads it.
  ClockRecord ReadClock() {
    const std::optional<ClockRecord> read = store_->LoadClockSetup();
    EXPECT_TRUE(read);
    // An empty result has been reported by the line above; the fallback keeps the test from
    // reading through an empty optional.
    return read.value_or(ClockRecord{});
  }
  void ReadTimeControl(clock::TimeControl& tc, clock::ClockOptions& options) {
    const ClockRecord read = ReadClock();
    tc = read.TimeControl;
    options = read.Options;
  }
  // A game's .bin as a save puts it in place.
  FileResult WriteGame(const std::string& path, const clock::TimeControl& tc,
                       const clock::ClockOptions& options, const clock::ClockState& state) {
    return io::ReplaceFileAtomically(path, store_->GameRecordBytes(tc, options, state));
  }
  // A game's .bin as a load reads it.
  ClockRecord LoadGame(const std::string& path) {
    const GameRecordRead read = store_->LoadGameRecord(path);
    EXPECT_TRUE(read);
    return read.Game;
  }

  fs::path folder_;
  std::string settingsFile_;
  std::vector<int32_t> events_;
  // Declared after events_ and so destroyed before it: the callback handed to the store appends to
  // that vector.
  std::unique_ptr<SettingsStore> store_;
};

// Names "A" and "B", the DEFAULT values, English: every byte of the file.
const Bytes kExampleFile = Concat({
    {0x03, 0x00, 0x01, 0x00, 0x00, 0x00},                          // slot 0: 1
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x50, 0x40},  // slot 1: 65.0
    {0x03, 0x00, 0x01, 0x00, 0x00, 0x00},                          // slot 2: 1
    {0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x50, 0x40},  // slot 3: 66.0
    {0x02, 0x00, 0x14, 0x00},                                      // slot 4: 20 minutes
    Short(20),
    Short(20),
    Short(20),
    Short(0),
    Short(0),  // slots 5 to 9
    Short(1),
    Short(0),
    Short(1),                  // count down, turn, move no.
    {0x02, 0x00, 0x01, 0x00},  // slot 13: clock type 1
    Short(1),
    Short(39),
    Short(1),
    Short(1),  // score sheet, moves, sounds
    Empties(300 - 18),
    {0x03, 0x00, 0x02, 0x00, 0x00, 0x00},  // slot 300: English
    Empties(999 - 300),
});

// Run by a user the file's mode stops, who can reach its folder.
TEST_F(SettingsStoreTest, ASettingsFileThatCannotBeReadIsNoSettingsFile) {
  WriteSettings(SetupDialogValues{});
  fs::permissions(settingsFile_, fs::perms::none);
  for (const fs::path& folder : {folder_, folder_ / "kronopax"}) {
    // Passing through a folder takes execute permission on it. Without this the other user would
    // fail on the path and the test would say nothing about the file's own mode.
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
  }
  testing_support::RunUnprivileged([&] {
    const LocateResult located = store_->LocateSettingsFile();
    EXPECT_FALSE(located);
    EXPECT_NE(located.ErrorLine().find("cannot read"), std::string::npos);
    EXPECT_EQ(events_, std::vector<int32_t>{kSettingsFileMissingEvent});
  });
  fs::permissions(settingsFile_, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStoreTest, SettingsFormIsByteExact) {
  SetupDialogValues dialog = DefaultSetupValues(2);
  dialog.PlayerNameBox = {"A", "B"};
  WriteSettings(dialog);
  EXPECT_EQ(FileBytes(settingsFile_), kExampleFile);
  // Decoding and encoding again must keep the type of each slot as well as its number: the 1 in
  // slot 0 has tag 3, the 1 in slot 13 has tag 2.
  EXPECT_EQ(SettingsRecord::Decode(kExampleFile).Encode(), kExampleFile);
}

TEST_F(SettingsStoreTest, EmptyNamesPutTheValuesAtSlotTwo) {
  WriteSettings(DefaultSetupValues(2));
  const Bytes bytes = FileBytes(settingsFile_);
  // An empty name takes its length slot and nothing more. Two Longs of 6 bytes and the first Short
  // of 4 make the 16 bytes compared, with the 20 minutes in slot 2.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16), Concat({Long(0), Long(0), Short(20)}));
  EXPECT_EQ(ReadDialog(), DefaultSetupValues(2));
}

TEST_F(SettingsStoreTest, NamesKeepTheirFirst128CharactersAsCodePoints) {
  // Each character is stored as its code point: É 201 as in Latin-1, ş 351.
  std::string longName;
  for (int i = 0; i < 200; ++i) longName += (i % 3 == 0) ? "É" : (i % 3 == 1) ? "ş" : "x";
  std::string first128;
  for (int i = 0; i < 128; ++i) first128 += (i % 3 == 0) ? "É" : (i % 3 == 1) ? "ş" : "x";
  SetupDialogValues dialog = DefaultSetupValues(2);
  dialog.PlayerNameBox = {longName, "Ölçü ♔ 😀"};
  SetupDialogValues stray = dialog;
  WriteSettings(dialog);

  // White's length is in slot 0 and his 128 characters in 1 to 128. Black's length is in 129 and
  // his 8 characters in 130 to 137, the last being the emoji, U+1F600 or 128512. It fills one slot
  // although it takes four bytes in UTF-8.
  const SettingsRecord record = SettingsRecord::Decode(FileBytes(settingsFile_));
  EXPECT_EQ(record.At(0), Slot{int32_t{128}});
  EXPECT_EQ(record.At(1), Slot{201.0});
  EXPECT_EQ(record.At(2), Slot{351.0});
  EXPECT_EQ(record.At(129), Slot{int32_t{8}});
  EXPECT_EQ(record.At(137), Slot{128512.0});
  EXPECT_EQ(record.At(138), Slot{int16_t{20}});  // RecordBase = 128 + 8 + 2

  EXPECT_EQ(ReadDialog().PlayerNameBox, (ByPlayer<std::string>{first128, "Ölçü ♔ 😀"}));
  const ClockRecord read = ReadClock();
  EXPECT_EQ(read.Options.PlayerNames[Player::White], first128);
  EXPECT_EQ(read.RecordBase, 138);

  // A byte that is no UTF-8 still takes one slot.
  stray.PlayerNameBox = {
      "a\xFF"
      "b",
      "\xE2\x99"};
  WriteSettings(stray);
  // E2 99 is the start of a three-byte character that never ends. Its two bytes come back as two
  // replacement characters, not as one.
  EXPECT_EQ(ReadDialog().PlayerNameBox, (ByPlayer<std::string>{"a\uFFFDb", "\uFFFD\uFFFD"}));
}

// A write lays names and values over the record and clears nothing beyond them. The values move
// with the lengths of the names, so after a shorter pair of names the old values are still in the
// file, past the new ones.
TEST_F(SettingsStoreTest, ShorterNamesLeaveTheOldValuesBeyondInPlace) {
  SetupDialogValues before = DefaultSetupValues(2);
  before.PlayerNameBox = {"Alexander", "B"};  // RecordBase 12
  before.FlagSoundCombo = 5;                  // slot 25
  WriteSettings(before);
  SetupDialogValues after = DefaultSetupValues(2);
  after.PlayerNameBox = {"Al", "B"};  // RecordBase 5
  after.FirstPeriodScroll = {90, 95};
  after.ClockTypeCombo = 2;
  WriteSettings(after);

  const SettingsRecord record = SettingsRecord::Decode(FileBytes(settingsFile_));
  // The first write's values sat at 12 to 25, the second's at 5 to 18.
  const std::array<int16_t, 14> first = {20, 20, 20, 20, 0, 0, 1, 0, 1, 1, 1, 39, 1, 5};
  // The second write ends at slot 18, so slots 19 to 25 keep offsets 7 to 13 of the first: slot 19
  // is first[7], the turn clock's 0, and slot 25 is first[13], the flag sound 5.
  for (int slot = 19; slot <= 25; ++slot) {
    EXPECT_EQ(record.At(slot), Slot{first[static_cast<std::size_t>(slot - 12)]}) << "slot " << slot;
  }
  EXPECT_EQ(record.At(5), Slot{int16_t{90}});
  // The leftovers are not read, as a reader finds the values from the name lengths in the file: 2
  // + 1 + 2 = 5.
  EXPECT_EQ(ReadDialog(), after);
}

TEST_F(SettingsStoreTest, GameFormRoundTripsAndShowsTickedBoxes) {
  clock::TimeControl tc;
  tc.ClockType = clock::kFischer;
  tc.CountDown = true;
  tc.FirstPeriodTime = {5400, 1234};  // 90 minutes; 20.566... minutes
  tc.SecondPeriodTime = {600, 0};
  tc.BonusTime = {30, 15};
  tc.MovesFirstPeriod = 30;
  clock::ClockOptions options;
  options.PlayerNames = {"Magnus Carlsen-Hansen", "Ян"};  // longer than a clock caption
  options.TurnClock = true;
  options.ShowMoveNumber = true;
  options.OpenScoreSheet = true;
  options.ButtonSoundIndex = 3;
  options.FlagSoundIndex = 5;
  clock::ClockState state;
  state.ClockValue = {4000, 77};
  state.SecondPeriodDue = {true, false};
  state.MoveNumbers = {12, 11};
  state.WhiteToMove = true;
  state.GameStarted = true;

  // The game form keeps slot 300 as the last read left it.
  WriteSettings(DefaultSetupValues(3), 3);
  int32_t language = 0;
  ASSERT_TRUE(store_->LoadLanguage(language));
  const std::string game = (folder_ / "Game 1.bin").string();
  ASSERT_TRUE(WriteGame(game, tc, options, state));

  const SettingsRecord record = SettingsRecord::Decode(FileBytes(game));
  // The first name has 21 characters and the second 2, counted as characters and not as the 4
  // bytes of its UTF-8. With the two length slots the values begin at slot 25.
  const int base = 21 + 2 + 2;
  // The game form puts the same fields at the same offsets as the settings form but with other
  // types: minutes as a double, the clock type as a Long and a box as a Boolean. From offset 14 on
  // it adds the state of the running clock.
  EXPECT_EQ(record.At(base), Slot{90.0});
  EXPECT_EQ(record.At(base + 4), Slot{int32_t{30}});
  EXPECT_EQ(record.At(base + 7), Slot{true});
  EXPECT_EQ(record.At(base + 9), Slot{int32_t{2}});
  EXPECT_EQ(record.At(base + 21), Slot{true});
  EXPECT_EQ(record.At(kLanguageSlot), Slot{int32_t{3}});
  // Equal sizes show that the file ends with its record.
  EXPECT_EQ(FileBytes(game).size(), record.Encode().size());

  // Read into the setup dialog, True shows as a ticked box.
  const RecordRead read = ReadRecord(game);
  ASSERT_TRUE(read.Whole());
  SetupDialogValues dialog = DefaultSetupValues(2);
  DialogValuesOf(read.Record, dialog);
  EXPECT_EQ(dialog.PlayerNameBox, options.PlayerNames);
  // The scrolls hold whole minutes, so Black's 1234 s, stored as 20.57 minutes, shows as 21. The
  // load further down must still give 1234, since it goes by the stored fraction and not by the
  // dialog.
  EXPECT_EQ(dialog.FirstPeriodScroll, (ByPlayer<int32_t>{90, 21}));
  EXPECT_EQ(dialog.SecondPeriodScroll, (ByPlayer<int32_t>{10, 0}));
  EXPECT_EQ(dialog.BonusScroll, (ByPlayer<int32_t>{30, 15}));
  EXPECT_EQ(dialog.CountDownCheck, 1);
  EXPECT_EQ(dialog.TurnClockCheck, 1);
  EXPECT_EQ(dialog.ShowMoveNumberCheck, 1);
  EXPECT_EQ(dialog.OpenScoreSheetCheck, 1);
  EXPECT_EQ(dialog.ClockTypeCombo, 2);
  // The moves list starts at 1, so 30 moves stand at position 29.
  EXPECT_EQ(dialog.MovesCombo, 29);
  EXPECT_EQ(dialog.ButtonSoundCombo, 3);
  EXPECT_EQ(dialog.FlagSoundCombo, 5);

  // Loading the game: the setup and the clock state in one read; the state
  // leaves what the record does not hold alone.
  const ClockRecord game1 = LoadGame(game);
  const clock::TimeControl& loaded = game1.TimeControl;
  const clock::ClockOptions& loadedOptions = game1.Options;
  clock::ClockState loadedState;
  loadedState.TimerId = 7;
  game1.Clock.ApplyTo(loadedState);
  EXPECT_EQ(loaded.FirstPeriodTime, tc.FirstPeriodTime);
  EXPECT_EQ(loaded.SecondPeriodTime, tc.SecondPeriodTime);
  EXPECT_EQ(loaded.BonusTime, tc.BonusTime);
  EXPECT_EQ(loaded.ClockType, clock::kFischer);
  // The test never set this field; the reader derives it from the clock type.
  EXPECT_TRUE(loaded.SecondPeriodEnabled);
  EXPECT_EQ(loaded.MovesFirstPeriod, 30);
  EXPECT_EQ(loadedOptions.PlayerNames, options.PlayerNames);
  EXPECT_TRUE(loadedOptions.TurnClock);
  // Only the two indexes were given to the writer. The reader looks the names up in the sound
  // tables: button sound 3 and flag sound 5.
  EXPECT_EQ(loadedOptions.ButtonSound, "TYPEWRITER");
  EXPECT_EQ(loadedOptions.FlagSound, "TADA");
  EXPECT_EQ(loadedState.ClockValue, state.ClockValue);
  EXPECT_EQ(loadedState.SecondPeriodDue, state.SecondPeriodDue);
  EXPECT_EQ(loadedState.MoveNumbers, state.MoveNumbers);
  EXPECT_TRUE(loadedState.WhiteToMove);
  EXPECT_TRUE(loadedState.GameStarted);
  EXPECT_EQ(loadedState.TimerId, 7);
}

// Counting up, the first-period limit grows by each second period: after a
// day of clock time it must still read back as the clock wrote it.
TEST_F(SettingsStoreTest, AFirstPeriodLimitPastADayReadsBackAsWritten) {
  clock::TimeControl tc;
  tc.ClockType = clock::kPerMoves;
  tc.CountDown = false;
  // The limit is stored in minutes, so 90061 s goes out as 1501.0166... and has to be rounded back
  // to the exact second. Both limits lie beyond the 86400 s of a day, so a reader that held them
  // to a day would lose them.
  tc.FirstPeriodTime = {90061, 3 * 86400 + 7};
  tc.SecondPeriodTime = {1800, 1800};
  clock::ClockState state;
  state.ClockValue = {90000, 259000};
  const std::string game = (folder_ / "long.bin").string();
  ASSERT_TRUE(WriteGame(game, tc, clock::ClockOptions{}, state));

  const ClockRecord read = LoadGame(game);
  EXPECT_EQ(read.TimeControl.FirstPeriodTime, tc.FirstPeriodTime);
  EXPECT_EQ(read.TimeControl.SecondPeriodTime, tc.SecondPeriodTime);
  EXPECT_EQ(read.Clock.ClockValue, state.ClockValue);
}

TEST_F(SettingsStoreTest, EmptyRecordGivesTheDefaultDialogAndAZeroClock) {
  PutFile(settingsFile_, Empties(1000));
  SetupDialogValues dialog = DefaultSetupValues(3);
  // Names and a clock type unlike the preset's are put in first, so that a load which skipped them
  // would show.
  dialog.PlayerNameBox = {"old", "names"};
  dialog.ClockTypeCombo = 0;
  ASSERT_TRUE(store_->LocateSettingsFile());
  store_->LoadRecordIntoDialog(dialog);
  EXPECT_EQ(dialog, DefaultSetupValues(3));  // the language list is left alone

  clock::TimeControl tc;
  clock::ClockOptions options;
  ReadTimeControl(tc, options);
  // A first period of 0 would start the clock at its end: the DEFAULT's.
  EXPECT_EQ(tc.FirstPeriodTime, (kronopax::ByPlayer<int32_t>{1200, 1200}));
  // The two readers part here. For the same empty record the dialog above shows the preset's 20
  // minutes and clock type 1, while the clock gets no second period and clock type 0.
  EXPECT_EQ(tc.SecondPeriodTime, (kronopax::ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(tc.BonusTime, (kronopax::ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(tc.ClockType, clock::kPerGame);
  EXPECT_FALSE(tc.SecondPeriodEnabled);
  EXPECT_FALSE(tc.CountDown);
  EXPECT_EQ(tc.MovesFirstPeriod, 1);
  EXPECT_EQ(options.PlayerNames, (kronopax::ByPlayer<std::string>{"", ""}));
  EXPECT_FALSE(options.TurnClock || options.ShowMoveNumber || options.OpenScoreSheet);
  EXPECT_EQ(options.ButtonSoundIndex, 0);
  EXPECT_EQ(options.ButtonSound, "NOSOUND");
  EXPECT_EQ(options.FlagSound, "NOSOUND");

  int32_t language = 1;
  ASSERT_TRUE(store_->LoadLanguage(language));
  // The variable began at 1, so this 2 comes from the load: an empty language slot means English.
  // No event is logged, because the file was found.
  EXPECT_EQ(language, 2);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SettingsStoreTest, StoredMinutesBecomeSecondsWithHalvesToEven) {
  // A half goes to the even neighbour: 0.125 minutes is 7.5 s and gives 8, 0.375 is 22.5 s and
  // gives 22. Eighths are exact in binary, so these are true halves. 1234 / 60.0 is not exact and
  // must still come back as 1234.
  const struct {
    double minutes;
    int32_t seconds;
  } kCases[] = {{0.125, 8}, {0.375, 22},  {0.625, 38},         {0.875, 52},    {1.125, 68},
                {0.1, 6},   {20.0, 1200}, {1234 / 60.0, 1234}, {1440.0, 86400}};
  for (const auto& c : kCases) {
    SettingsRecord record;
    // Two empty names fill slots 0 and 1 with lengths of 0, which puts the first-period times in
    // slots 2 and 3.
    record.StoreNames({"", ""});
    record.Set(2, c.minutes);
    record.Set(3, c.minutes);
    PutFile(settingsFile_, record.Encode());
    clock::TimeControl tc;
    clock::ClockOptions options;
    ReadTimeControl(tc, options);
    EXPECT_EQ(tc.FirstPeriodTime[Player::White], c.seconds) << c.minutes;
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(-0.6), -1);
}

TEST_F(SettingsStoreTest, FirstRunCreatesTheDefaultSetup) {
  // Were the folder already there, the test would not show that the store creates it along with
  // the file.
  ASSERT_FALSE(fs::exists(fs::path(settingsFile_).parent_path()));
  const LocateResult first = store_->LocateSettingsFile();
  ASSERT_TRUE(first) << first.Reason;
  EXPECT_TRUE(first.Created);
  const Bytes bytes = FileBytes(settingsFile_);
  const SettingsRecord record = SettingsRecord::Decode(bytes);
  EXPECT_EQ(bytes, record.Encode());
  EXPECT_EQ(record.At(2), Slot{int16_t{20}});
  EXPECT_EQ(record.At(kLanguageSlot), Slot{int32_t{2}});
  EXPECT_EQ(ReadDialog(), DefaultSetupValues(2));
  clock::TimeControl tc;
  clock::ClockOptions options;
  ReadTimeControl(tc, options);
  EXPECT_EQ(tc.FirstPeriodTime, (kronopax::ByPlayer<int32_t>{1200, 1200}));
  EXPECT_EQ(tc.ClockType, clock::kPerMoves);
  // The preset's position 39 in the moves list stands for 40 moves.
  EXPECT_EQ(tc.MovesFirstPeriod, 40);
  EXPECT_EQ(options.FlagSound, "PIECEMOVED");

  // The second call finds the file made by the first, so it succeeds with Created false. A first
  // run is no error, hence no event from either call.
  const LocateResult again = store_->LocateSettingsFile();
  EXPECT_TRUE(again);
  EXPECT_FALSE(again.Created);
  EXPECT_TRUE(events_.empty());
}

TEST_F(SettingsStoreTest, AFileThatCanNeitherBeFoundNorCreatedIsReported) {
  // A plain file where the folder should be: no user, root included, can
  // create the folder.
  PutFile((folder_ / "kronopax").string(), {1, 2, 3});
  // Set to 3, unlike the default 2, so that the check below can tell a value left alone from one
  // replaced by the default.
  int32_t language = 3;
  const LocateResult located = store_->LoadLanguage(language);
  EXPECT_FALSE(located);
  EXPECT_EQ(language, 3);
  EXPECT_EQ(events_, std::vector<int32_t>{kSettingsFileMissingEvent});
  EXPECT_FALSE(located.Reason.empty());
  EXPECT_NE(located.ErrorLine().find(settingsFile_), std::string::npos);
  EXPECT_EQ(located.ErrorLine().find('\n'), std::string::npos);

  // A folder in the way of the file.
  fs::remove(folder_ / "kronopax");
  fs::create_directories(settingsFile_);
  EXPECT_FALSE(store_->LocateSettingsFile());
  // Each failed attempt logs its own event: one came through LoadLanguage, which locates the file
  // itself, and one from the direct call above.
  EXPECT_EQ(events_.size(), 2u);
}

// A read says why a file is no whole record and still gives the slots before
// the damage, which the settings file is read by; a load refuses it and the
// next save starts from the record read before.
TEST_F(SettingsStoreTest, ARecordReadNamesItsFaultAndKeepsTheSlotsBeforeIt) {
  // Two marked slots and 998 empty ones make the 1000 of a whole record. Their different types and
  // values let the checks below tell how far a reader got before the damage.
  const Bytes whole = Concat({Long(1), Short(7), Empties(998)});
  const struct {
    const char* name;
    bool folder;
    Bytes bytes;
    ReadFault fault;
    int slotsRead;  // of the two above
  } kCases[] = {
      {"whole", false, whole, ReadFault::None, 2},
      {"missing", false, {}, ReadFault::Missing, 0},
      {"a folder", true, {}, ReadFault::Missing, 0},
      {"empty", false, Bytes{}, ReadFault::Empty, 0},
      {"cut short", false, Concat({Long(1), Short(7), Empties(3)}), ReadFault::CutShort, 2},
      {"unknown tag", false, Concat({Long(1), Bytes{4, 0}, Empties(998)}), ReadFault::UnknownTag,
       1},
  };
  WriteSettings(DefaultSetupValues(2));
  int32_t language = 0;
  ASSERT_TRUE(store_->LoadLanguage(language));
  // A copy, taken once the language load has filled the store's record. A reference would change
  // along with the record and the comparison in the loop would prove nothing.
  const SettingsRecord before = store_->Record();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder_ / c.name).string();
    if (c.folder) {
      // A folder under the file's name gives the same fault as no file at all. For the plain
      // missing case nothing is created.
      fs::create_directories(path);
    } else if (c.fault != ReadFault::Missing) {
      PutFile(path, c.bytes);
    }
    const RecordRead read = ReadRecord(path);
    EXPECT_EQ(read.Fault, c.fault);
    EXPECT_EQ(read.Record.At(0), c.slotsRead >= 1 ? Slot{int32_t{1}} : Slot{});
    EXPECT_EQ(read.Record.At(1), c.slotsRead >= 2 ? Slot{int16_t{7}} : Slot{});
    // The whole record is left out, as only a refused load has to leave the store's record as it
    // was.
    if (c.fault != ReadFault::None) {
      EXPECT_EQ(store_->LoadGameRecord(path).Fault, c.fault);
      EXPECT_EQ(store_->Record(), before);
    }
  }
}

TEST_F(SettingsStoreTest, AWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  // Overwriting this file in place would leave bytes after the new record, 2056 bytes long, and
  // the exact comparison below would fail.
  PutFile(settingsFile_, Bytes(30000, 0x55));  // longer than any record
  SetupDialogValues dialog = DefaultSetupValues(2);
  dialog.PlayerNameBox = {"A", "B"};
  WriteSettings(dialog);
  EXPECT_EQ(FileBytes(settingsFile_), kExampleFile);
  // The settings file is the one entry allowed; a temporary file left by the replacement would
  // make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(settingsFile_).parent_path()),
                          fs::directory_iterator()),
            1);

  // The folder of a game is not created, unlike that of the settings file on a first run. The
  // write fails and passes on the system's own error code.
  const FileResult failed =
      WriteGame((folder_ / "no such folder" / "game.bin").string(), clock::TimeControl{},
                clock::ClockOptions{}, clock::ClockState{});
  EXPECT_FALSE(failed);
  EXPECT_FALSE(failed.Reason.empty());
  EXPECT_EQ(failed.Error, std::errc::no_such_file_or_directory);
}

// What a damaged settings file gives, field by field.
struct Damaged {
  const char* name;
  Bytes bytes;
  // Expected on reading.
  ByPlayer<int32_t> firstPeriodTime;  // seconds
  int32_t clockType;
  int32_t movesFirstPeriod;
  int32_t buttonSoundIndex;
  int32_t flagSoundIndex;
  int32_t language;
  SetupDialogValues dialog;
};

// The preset with the given names, from which a case changes only what its bytes change. Where the
// values have begun, an empty second period reads as 0 and not as the preset's 20, so such cases
// set it to 0 themselves.
SetupDialogValues Dialog(ByPlayer<std::string> names = {"", ""}) {
  SetupDialogValues d = DefaultSetupValues(2);
  d.PlayerNameBox = std::move(names);
  return d;
}

std::vector<Damaged> DamagedCases() {
  // Cuts are given in bytes of kExampleFile. The names end at byte 32, the 14 values of 4 bytes
  // each end at 88, and 282 empty slots of 2 bytes bring the language to byte 652.
  const auto truncated = [](std::size_t n) {
    return Bytes(kExampleFile.begin(), kExampleFile.begin() + n);
  };
  // Builds a record with empty names, so the values begin at slot 2. `count` follows the slots
  // used, and the padding puts the language in slot 300 however many values are given: 14 values
  // leave 300 - 16 = 284 empty slots before it.
  const auto withValues = [](std::initializer_list<Bytes> values, Bytes language = Long(2)) {
    Bytes head = Concat({Long(0), Long(0)});
    int count = 2;
    for (const Bytes& v : values) head = Concat({head, v}), ++count;
    return Concat({head, Empties(300 - count), language, Empties(699)});
  };
  std::vector<Damaged> cases;
  cases.push_back({"no bytes at all", {}, {1200, 1200}, 0, 1, 0, 0, 2, Dialog()});
  cases.push_back({"one byte", {3}, {1200, 1200}, 0, 1, 0, 0, 2, Dialog()});
  {
    // Ends inside White's first character: it and all after it are empty.
    SetupDialogValues d = Dialog();
    cases.push_back({"cut inside a name", truncated(12), {1200, 1200}, 0, 1, 0, 0, 2, d});
  }
  {
    // Ends after Black's first-period time: the rest reads empty.
    SetupDialogValues d = Dialog({"A", "B"});
    d.BonusScroll = {0, 0};
    d.SecondPeriodScroll = {0, 0};
    d.FirstPeriodScroll = {20, 20};
    // Slots 4 and 5, the two first periods, end at byte 40. Byte 41 is half a tag, so slot 6 is
    // not read.
    cases.push_back({"cut inside the values", truncated(41), {1200, 1200}, 0, 1, 0, 0, 2, d});
  }
  {
    SetupDialogValues d = Dialog({"A", "B"});
    // The values all lie before byte 652 and must come back whole in this group. A language slot
    // that is absent, cut after 3 of its 6 bytes or wrongly tagged reads as 2, and bytes after the
    // last slot change nothing.
    cases.push_back({"cut before the language", truncated(652), {1200, 1200}, 1, 40, 1, 1, 2, d});
    cases.push_back({"cut inside the language", truncated(655), {1200, 1200}, 1, 40, 1, 1, 2, d});
    cases.push_back({"bad tag at the language",
                     Concat({truncated(652), {7, 0, 1, 0, 0, 0}}),
                     {1200, 1200},
                     1,
                     40,
                     1,
                     1,
                     2,
                     d});
    cases.push_back({"bytes after the record",
                     Concat({kExampleFile, Bytes(500, 0xEE)}),
                     {1200, 1200},
                     1,
                     40,
                     1,
                     1,
                     2,
                     d});
  }
  cases.push_back(
      {"bad tag first", Concat({{4, 0}, Bytes(3000, 0)}), {1200, 1200}, 0, 1, 0, 0, 2, Dialog()});
  {
    // The clock type's tag 2 turned into 0x0102: reading stops there, so the
    // clock type and everything after it is empty.
    Bytes bytes = kExampleFile;
    // Slot 13 starts at byte 68, after 32 bytes of names and nine values of 4 bytes. The byte
    // changed is the high one of its tag. Slots 4 to 12 come before it and keep their values.
    bytes[68 + 1] = 1;
    SetupDialogValues d = Dialog({"A", "B"});
    cases.push_back({"bad tag at the clock type", bytes, {1200, 1200}, 0, 1, 0, 0, 2, d});
  }
  {
    // White's length past the record: all 999 other slots are his name (all
    // empty), Black has none and no value is left.
    Bytes bytes = Concat({Long(std::numeric_limits<int32_t>::max()), Empties(999)});
    // This is the largest 32-bit length, so adding to it as an int before it is cut to the record
    // would overflow.
    cases.push_back({"huge length", bytes, {1200, 1200}, 0, 1, 0, 0, 2, Dialog()});
  }
  {
    // Black's length one past the record: cut to the 998 slots left, of
    // which the name keeps the first 128 as the writer would.
    SettingsRecord record;
    record.Set(0, int32_t{0});
    record.Set(1, int32_t{999});
    // The loop fills the language slot as well. 120 is no language, so the row expects 2.
    for (int slot = 2; slot < kSlotCount; ++slot) record.Set(slot, 120.0);  // "x"
    cases.push_back({"length one past the record",
                     record.Encode(),
                     {1200, 1200},
                     0,
                     1,
                     0,
                     0,
                     2,
                     Dialog({"", std::string(128, 'x')})});
  }
  {
    // A negative length reads as 0; the values follow at slot 2 as usual.
    Bytes bytes = withValues({Short(30)});
    // Bytes 2 to 5 hold the value of slot 0, after its 2-byte tag.
    bytes[2] = 0xFB, bytes[3] = 0xFF, bytes[4] = 0xFF, bytes[5] = 0xFF;  // -5
    SetupDialogValues d = Dialog();
    d.FirstPeriodScroll = {30, 20};  // slot n 1 is empty: 0 is no scroll value
    d.SecondPeriodScroll = {0, 0};
    d.BonusScroll = {0, 0};
    // Black's empty first period reads as 0 s, which gives the DEFAULT.
    cases.push_back({"negative length", bytes, {1800, 1200}, 0, 1, 0, 0, 2, d});
  }
  {
    // Values no writer produces: each falls back to the DEFAULT preset's.
    Bytes bytes = withValues(
        {Short(-5), Short(1441), Short(181), Short(-1), Short(4000), Long(90000), Short(2),
         Short(-1), Short(0), Short(7), Short(5), Short(120), Short(9), Short(-1)},
        Long(4));
    SetupDialogValues d = Dialog();
    // A number out of range gives way to the preset and is not cut to the nearest limit: 181
    // minutes for White's second period gives 20, and position 120 in the moves list gives 39.
    d.FirstPeriodScroll = {20, 20};
    d.SecondPeriodScroll = {20, 20};
    d.BonusScroll = {0, 0};
    // Any non-zero number ticks a box, so 2, -1 and 5 all read as 1; only the 0 for the move
    // number leaves its box empty.
    d.CountDownCheck = 1;
    d.TurnClockCheck = 1;
    d.ShowMoveNumberCheck = 0;
    d.OpenScoreSheetCheck = 1;
    // 1441 minutes is no dialog's value but a first-period limit can grow
    // past a day counting up: it reads as it stands.
    cases.push_back({"values out of range", bytes, {1200, 86460}, 1, 40, 1, 1, 2, d});
  }
  {
    // No dialog gives 0 minutes; the clock would start at its end.
    Bytes bytes = withValues({Short(0), Short(5)});
    SetupDialogValues d = Dialog();
    // The players are judged one by one: White's 0 becomes the preset's 20 minutes, or 1200 s,
    // while Black's 5 minutes stay and give 300 s.
    d.FirstPeriodScroll = {20, 5};
    d.SecondPeriodScroll = {0, 0};
    d.BonusScroll = {0, 0};
    cases.push_back({"a first period of 0 minutes", bytes, {1200, 300}, 0, 1, 0, 0, 2, d});
  }
  {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SettingsRecord record;
    record.StoreNames({"", ""});
    // NaN compares false with every limit, so a range check that asks only whether a value is too
    // small or too large would let it pass.
    record.Set(2, nan);
    record.Set(3, std::numeric_limits<double>::infinity());
    record.Set(2 + 9, 1.5);  // halves to 2
    // To the clock a bad value is not the same as an empty slot. NaN gives the preset's button
    // sound 1, while the empty flag sound slot after it gives 0.
    record.Set(2 + 12, nan);
    record.Set(kLanguageSlot, 2.5);  // halves to 2
    SetupDialogValues d = Dialog();
    d.SecondPeriodScroll = {0, 0};
    d.BonusScroll = {0, 0};
    d.ClockTypeCombo = 2;
    d.ButtonSoundCombo = 1;
    d.FlagSoundCombo = 1;
    d.CountDownCheck = d.ShowMoveNumberCheck = d.OpenScoreSheetCheck = 1;
    d.MovesCombo = 39;
    cases.push_back(
        {"doubles that are no number", record.Encode(), {1200, 1200}, 2, 1, 1, 0, 2, d});
  }
  return cases;
}

TEST_F(SettingsStoreTest, ClockTypesUpToBronsteinReadAsStoredOthersAsThePreset) {
  // Runs past both ends of the valid range 0 to 5: -1, 6 and 7 must come back as the preset's 1,
  // in the dialog and in the clock's setup alike.
  for (int type = -1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    SettingsRecord record;
    record.StoreNames({"", ""});
    record.Set(2 + 9, type);
    PutFile(settingsFile_, record.Encode());
    const int32_t expected = type >= 0 && type <= 5 ? type : Dialog().ClockTypeCombo;
    EXPECT_EQ(ReadDialog().ClockTypeCombo, expected);
    clock::TimeControl tc;
    clock::ClockOptions options;
    ReadTimeControl(tc, options);
    EXPECT_EQ(tc.ClockType, expected);
    // Types 1, 2, 4 and 5 have a second period; 0 and 3 have none. The flag is not in the record
    // but follows from the type, so a type replaced by the preset's brings a second period with
    // it.
    EXPECT_EQ(tc.SecondPeriodEnabled, expected == 1 || expected == 2 || expected >= 4);
  }
}

TEST_F(SettingsStoreTest, DamagedFilesReadAsDocumented) {
  for (const Damaged& c : DamagedCases()) {
    SCOPED_TRACE(c.name);
    PutFile(settingsFile_, c.bytes);
    EXPECT_EQ(ReadDialog(), c.dialog);
    clock::TimeControl tc;
    clock::ClockOptions options;
    ReadTimeControl(tc, options);
    EXPECT_EQ(tc.FirstPeriodTime, c.firstPeriodTime);
    EXPECT_EQ(tc.ClockType, c.clockType);
    EXPECT_EQ(tc.MovesFirstPeriod, c.movesFirstPeriod);
    EXPECT_EQ(options.ButtonSoundIndex, c.buttonSoundIndex);
    EXPECT_EQ(options.FlagSoundIndex, c.flagSoundIndex);
    // 0 is no language, so a load that reported success without setting the variable would be
    // caught.
    int32_t language = 0;
    ASSERT_TRUE(store_->LoadLanguage(language));
    EXPECT_EQ(language, c.language);
  }
}

TEST_F(SettingsStoreTest, AClockValueBeyondADayComesBack) {
  // Fischer bonuses can lift a clock past 24 hours during a game.
  SettingsRecord record;
  // StoreNames returns the slot where the values begin, here 2 + 1 + 1 = 4. White's clock value is
  // at offset 14 from it. 90000 s is 25 hours.
  const int base = record.StoreNames({"W", "B"});
  record.Set(base + 14, int32_t{90000});
  const std::string game = (folder_ / "g.bin").string();
  PutFile(game, record.Encode());
  EXPECT_EQ(LoadGame(game).Clock.ClockValue[Player::White], 90000);
}

TEST_F(SettingsStoreTest, DamagedGameStateGivesAResetClock) {
  SettingsRecord record;
  const int base = record.StoreNames({"W", "B"});
  record.Set(base + 14, int32_t{-3});
  // 2147483647 is beyond the 1,000,000,000 s that a stored clock value may reach. It becomes 0 and
  // is not cut to that limit; the move numbers below go the same way.
  record.Set(base + 15, std::numeric_limits<int32_t>::max());
  record.Set(base + 18, std::numeric_limits<int32_t>::max());
  record.Set(base + 19, int32_t{-1});
  record.Set(base + 20, int16_t{5});  // any non-zero is True
  const std::string game = (folder_ / "g.bin").string();
  PutFile(game, record.Encode());
  const StoredClock state = LoadGame(game).Clock;
  EXPECT_EQ(state.ClockValue, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(state.MoveNumbers, (ByPlayer<int32_t>{0, 0}));
  EXPECT_TRUE(state.WhiteToMove);
  // Its slot was never set, and an empty slot reads as False.
  EXPECT_FALSE(state.GameStarted);
}

// White's move number is Black's or one more; any other pair would leave a
// clock that neither charges nor presses.
TEST_F(SettingsStoreTest, MoveNumbersNoGameCanHaveReadAsAfterAReset) {
  const std::array<std::array<int32_t, 2>, 5> pairs{{{5, 2}, {2, 5}, {3, 4}, {7, 7}, {8, 7}}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::to_string(pair[0]) + "," + std::to_string(pair[1]));
    SettingsRecord record;
    const int base = record.StoreNames({"W", "B"});
    record.Set(base + 18, pair[0]);
    record.Set(base + 19, pair[1]);
    const std::string game = (folder_ / "g.bin").string();
    PutFile(game, record.Encode());
    const StoredClock state = LoadGame(game).Clock;
    // Only 7,7 and 8,7 pass. 3,4 is the near miss, with Black one ahead. A refused pair becomes
    // 0,0 as a whole: keeping one of its numbers would make another impossible pair.
    const bool possible = pair[0] == pair[1] || pair[0] == pair[1] + 1;
    const std::array<int32_t, 2> reset{0, 0};
    EXPECT_EQ(state.MoveNumbers.values, possible ? pair : reset);
  }
}

// Random files, some made from a good record with a few bytes changed: none
// may crash the readers or give a value out of its range.
TEST_F(SettingsStoreTest, RandomBytesNeverGiveAnInsaneSetup) {
  // With a fixed seed and the same standard library each run makes the same files, so the index in
  // a failure's trace leads back to its file.
  std::mt19937 random(20240611);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  // 0 stands twice in the list, so about a third of the slots drawn are empty. Of the others, tag
  // 3 takes 4 bytes, tag 5 takes 8, and tags 2 and 11 take 2.
  const std::array<uint16_t, 6> tags = {0, 2, 3, 5, 11, 0};
  SettingsRecord good;
  good.StoreNames({"Anna", "Bo"});
  for (int i = 0; i < 2000; ++i) {
    Bytes bytes;
    switch (i % 3) {
      case 0:  // any bytes
        // 10100 is a little more than the 10000 bytes of a record full of doubles, so lengths from
        // nothing to past the largest such record can occur.
        bytes.resize(static_cast<std::size_t>(pick(0, 10100)));
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(pick(0, 255));
        break;
      case 1:  // well-formed slots with random contents
        // A slot takes at most 10 bytes here, so 10000 bytes always hold 1000 slots or more, and a
        // reader reaches the last slot before the file ends.
        while (bytes.size() < 10000) {
          const uint16_t tag = tags[static_cast<std::size_t>(pick(0, 5))];
          bytes.push_back(static_cast<uint8_t>(tag));
          bytes.push_back(0);
          const int width = tag == 0 ? 0 : tag == 3 ? 4 : tag == 5 ? 8 : 2;
          for (int k = 0; k < width; ++k) bytes.push_back(static_cast<uint8_t>(pick(0, 255)));
        }
        break;
      default:  // a good record with a few bytes changed
        bytes = good.Encode();
        // Up to 8 bytes are drawn, but one place can come up twice or get the value it had, so a
        // file may change less or not at all.
        for (int k = pick(1, 8); k > 0; --k) {
          bytes[static_cast<std::size_t>(pick(0, static_cast<int>(bytes.size()) - 1))] =
              static_cast<uint8_t>(pick(0, 255));
        }
        break;
    }
    PutFile(settingsFile_, bytes);
    SCOPED_TRACE(i);

    const SetupDialogValues d = ReadDialog();
    for (const Player p : kPlayers) {
      EXPECT_TRUE(IsValidUtf8(d.PlayerNameBox[p]));
      EXPECT_GE(d.FirstPeriodScroll[p], kFirstPeriodScrollMin);
      EXPECT_LE(d.FirstPeriodScroll[p], kFirstPeriodScrollMax);
      EXPECT_GE(d.SecondPeriodScroll[p], kSecondPeriodScrollMin);
      EXPECT_LE(d.SecondPeriodScroll[p], kSecondPeriodScrollMax);
      EXPECT_GE(d.BonusScroll[p], kBonusScrollMin);
      EXPECT_LE(d.BonusScroll[p], kBonusScrollMax);
    }
    for (int32_t check :
         {d.CountDownCheck, d.TurnClockCheck, d.ShowMoveNumberCheck, d.OpenScoreSheetCheck}) {
      EXPECT_TRUE(check == 0 || check == 1);
    }
    EXPECT_TRUE(d.ClockTypeCombo >= 0 && d.ClockTypeCombo <= 5);
    EXPECT_TRUE(d.MovesCombo >= 0 && d.MovesCombo <= 98);
    EXPECT_TRUE(d.ButtonSoundCombo >= 0 && d.ButtonSoundCombo <= 4);
    EXPECT_TRUE(d.FlagSoundCombo >= 0 && d.FlagSoundCombo <= 5);

    const ClockRecord read = ReadClock();
    const clock::TimeControl& tc = read.TimeControl;
    const clock::ClockOptions& options = read.Options;
    const StoredClock& state = read.Clock;
    for (const Player p : kPlayers) {
      EXPECT_TRUE(IsValidUtf8(options.PlayerNames[p]));
      // The first period must be above 0, as a clock set to 0 would start at its end. Its upper
      // bound is far above a day because the limit grows while counting up; a second period and a
      // bonus stay within 86400 s.
      EXPECT_TRUE(tc.FirstPeriodTime[p] > 0 && tc.FirstPeriodTime[p] <= 1'000'000'000);
      for (int32_t t : {tc.SecondPeriodTime[p], tc.BonusTime[p]}) {
        EXPECT_TRUE(t >= 0 && t <= 86400) << t;
      }
      EXPECT_TRUE(state.ClockValue[p] >= 0 && state.ClockValue[p] <= 1'000'000'000);
      EXPECT_TRUE(state.MoveNumbers[p] >= 0 && state.MoveNumbers[p] <= 9999);
    }
    EXPECT_TRUE(tc.ClockType >= 0 && tc.ClockType <= 5);
    EXPECT_EQ(tc.SecondPeriodEnabled, clock::HasSecondPeriod(tc.ClockType));
    EXPECT_TRUE(tc.MovesFirstPeriod >= 1 && tc.MovesFirstPeriod <= 99);
    // Name and index are read as a pair: the name must be the table's entry at that index, also
    // where a bad index was replaced.
    EXPECT_EQ(options.ButtonSound,
              clock::ButtonSoundNames[static_cast<std::size_t>(options.ButtonSoundIndex)]);
    EXPECT_EQ(options.FlagSound,
              clock::FlagSoundNames[static_cast<std::size_t>(options.FlagSoundIndex)]);

    int32_t language = 0;
    ASSERT_TRUE(store_->LoadLanguage(language));
    EXPECT_TRUE(language >= 1 && language <= 3);
    // Stops at the first file that fails, so that one fault is not reported for up to 2000 files.
    if (HasFailure()) break;
  }
}

TEST(SetupDialogValues, DefaultsAreTheDefaultPreset) {
  const SetupDialogValues d = DefaultSetupValues(1);
  EXPECT_EQ(d.FirstPeriodScroll, (ByPlayer<int32_t>{20, 20}));
  EXPECT_EQ(d.SecondPeriodScroll, (ByPlayer<int32_t>{20, 20}));
  EXPECT_EQ(d.BonusScroll, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(d.ShowMoveNumberCheck, 1);
  EXPECT_EQ(d.TurnClockCheck, 0);
  EXPECT_EQ(d.CountDownCheck, 1);
  EXPECT_EQ(d.ClockTypeCombo, 1);
  EXPECT_EQ(d.ButtonSoundCombo, 1);
  EXPECT_EQ(d.FlagSoundCombo, 1);
  EXPECT_EQ(d.OpenScoreSheetCheck, 1);
  EXPECT_EQ(d.MovesCombo, 39);
  // The language list has an order of its own: language 2 is at position 0, 3 at position 1 and 1
  // at position 2. The loop below checks that position and language lead back to each other for
  // all three.
  EXPECT_EQ(d.LanguageCombo, 2);
  for (int32_t language : {1, 2, 3}) {
    EXPECT_EQ(LanguageOfComboPosition(LanguageComboPosition(language)), language);
  }
  EXPECT_EQ(LanguageComboPosition(2), 0);
  EXPECT_EQ(LanguageComboPosition(3), 1);
}

}  // namespace
}  // namespace kronopax::settings
