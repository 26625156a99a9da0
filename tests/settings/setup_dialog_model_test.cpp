// SPDX-License-Identifier: GPL-3.0-or-later
// The setup dialog's rules and the About box's texts, headless, over a
// settings file in a private folder.
#include "settings/setup_dialog_model.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "../clock/clock_fakes.h"
#include "../clock/sheet_beside.h"
#include "settings/about_box_texts.h"
#include "settings/stored_language.h"
#include "temp_folder.h"
#include "texts/text_table.h"

namespace kronopax::settings {
namespace {

namespace fs = std::filesystem;
using clock::testing::FakeClock;
using clock::testing::FakeMessages;
using clock::testing::FakeSound;
using clock::testing::FakeTimer;
using clock::testing::SheetBeside;

// The fixture wires a real engine, command object and settings store to fakes for clock, timer,
// sound and messages. GoogleTest builds a new fixture for each test, so a stored file, a chosen
// language or a changed engine state doesn't reach the next test. A typical test calls Store, then
// Open, drives the model, and reads Values, View and the engine.
class SetupDialogModelTest : public ::testing::Test {
 protected:
  // The initializers follow the declaration order of the members. timer_ takes clock_, engine_
  // takes four fakes and commands_ takes engine_, so each of them must be declared after what it
  // is built from.
  SetupDialogModelTest()
      : timer_(clock_),
        engine_({sound_, messages_, timer_, clock_}),
        commands_(engine_, texts::TextTable::Builtin(), language_, setup_, windows_) {
    folder_ = testing_support::NewTempFolder("kronopax-setup");
    // The constructor makes no "kronopax" subfolder. A test that needs the file reaches it through
    // the store, whose LocateSettingsFile comes before a write or read.
    settingsFile_ = (folder_ / "kronopax" / "KRONOPAX.dat").string();
    store_ = std::make_unique<SettingsStore>(settingsFile_, [](int32_t) {});
    // The clock window's load fills the shared texts in the language of the start.
    commands_.ApplyTexts();
  }
  // The body runs before the members are destroyed, so the folder goes while store_ and model_
  // still exist.
  ~SetupDialogModelTest() override { fs::remove_all(folder_); }

  // The settings file as OK of an earlier opening left it.
  void Store(const SetupDialogValues& values, int32_t language) {
    // A failed ASSERT leaves this helper, not the test that called it; the test runs on without a
    // stored record. The file must be located before the record is written.
    ASSERT_TRUE(store_->LocateSettingsFile());
    ASSERT_TRUE(store_->WriteRecord(values, language));
  }
  // Reads at most 1 << 20 = 1048576 bytes, ample for comparing the settings file before and after
  // an action.
  std::vector<uint8_t> FileBytes() const { return io::ReadFileStart(settingsFile_, 1 << 20); }

  // A dialog opened as the Setup command opens it.
  SetupDialogModel& Open() {
    // Assigning destroys the model of an earlier Open, so a reference from that call dangles once
    // Open is called again.
    model_ = std::make_unique<SetupDialogModel>(
        SetupDialogPorts{*store_, engine_, commands_, texts::TextTable::Builtin(), language_,
                         [this] { ++helpOpened_; }},
        "NONE");
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a reference.
    EXPECT_TRUE(model_->Load());
    return *model_;
  }

  // Declaration order matters from here on: members are built from top to bottom and destroyed
  // from bottom to top, so model_ goes before the store, the commands and the engine it was given.
  FakeClock clock_;
  FakeTimer timer_;
  FakeSound sound_;
  FakeMessages messages_;
  clock::ClockEngine engine_;
  clock::NoSetupSource setup_;
  clock::NoClockWindows windows_;
  texts::ProgramLanguage language_;
  clock::ClockCommands commands_;
  fs::path folder_;
  std::string settingsFile_;
  // Held by pointer because its path is known only once the constructor body has made the temp
  // folder.
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<SetupDialogModel> model_;
  int helpOpened_ = 0;
};

// The value splits by 60: 90 gives 90 / 60 = 1 and remainder 30, hence "01:30". The largest value
// that keeps its high part is 59 * 60 + 59 = 3599.
TEST(SplitTimeValue, WritesTwoTwoDigitParts) {
  struct Case {
    int32_t value;
    const char *high, *low, *text;
  };
  const Case cases[] = {
      {0, "00", "00", "00:00"},    {9, "00", "09", "00:09"},   {20, "00", "20", "00:20"},
      {90, "01", "30", "01:30"},   {180, "03", "00", "03:00"}, {3599, "59", "59", "59:59"},
      {3600, "00", "00", "00:00"},  // a high part of 60 or more is written "00"
  };
  for (const Case& c : cases) {
    // Names the value in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(c.value);
    const TimeValueText t = SplitTimeValue(c.value);
    EXPECT_EQ(t.High, c.high);
    EXPECT_EQ(t.Low, c.low);
    EXPECT_EQ(t.Text, c.text);
  }
}

TEST_F(SetupDialogModelTest, ValueLabelsAndTheirToolTips) {
  SetupDialogModel& m = Open();
  // The period columns count minutes, so 180 reads as 3 hours and 0 minutes. The bonus column
  // further down counts seconds, so 75 reads as 1 minute and 15 seconds; the split is the same and
  // the units in the tip differ.
  m.SetScroll(TimeColumn::FirstPeriod, Player::White, 180);
  EXPECT_EQ(m.View().FirstPeriodValue[Player::White].Caption, "03:00");
  EXPECT_EQ(m.View().FirstPeriodValue[Player::White].Tip, "03 Hour(s) : 00 Min(s)");
  m.SetScroll(TimeColumn::SecondPeriod, Player::Black, 20);
  EXPECT_EQ(m.View().SecondPeriodValue[Player::Black].Tip, "00 Hour(s) : 20 Min(s)");

  m.SelectClockType(clock::kFischer);
  m.SetScroll(TimeColumn::Bonus, Player::Black, 75);
  EXPECT_EQ(m.View().BonusValue[Player::Black].Caption, "01:15");
  EXPECT_EQ(m.View().BonusValue[Player::Black].Tip, "01 Min(s) : 15 Sec(s)");

  // The scroll bars keep their values in their ranges.
  m.SetScroll(TimeColumn::FirstPeriod, Player::White, 0);
  // The ranges differ by column: the first period starts at 1 and turns the 0 above into 1, the
  // second period ends at 180, and the bonus ends at 3599, the last value SplitTimeValue can show
  // in full.
  m.SetScroll(TimeColumn::SecondPeriod, Player::White, 999);
  m.SetScroll(TimeColumn::Bonus, Player::White, 4000);
  EXPECT_EQ(m.Values().FirstPeriodScroll[Player::White], 1);
  EXPECT_EQ(m.Values().SecondPeriodScroll[Player::White], 180);
  EXPECT_EQ(m.Values().BonusScroll[Player::White], 3599);
  EXPECT_EQ(m.View().BonusValue[Player::White].Caption, "59:59");
}

// Each row gives, for one clock type, whether the second period and the bonus are on and which
// captions the two periods carry. The 40 in the captions is the number of moves in force in the
// engine.
TEST_F(SetupDialogModelTest, ClockTypeTable) {
  struct Case {
    int32_t type;
    bool second, bonus;
    const char *firstCaption, *secondCaption;
  };
  const Case cases[] = {
      {0, false, false, "Time for complete game", ""},
      {1, true, false, "Time for first 40 moves", "Time for after 40th move"},
      {2, true, true, "Time for first 40 moves", "Time for after 40th move"},
      {3, false, false, "Time for complete game", ""},
      {4, true, true, "Time for first 40 moves", "Time for after 40th move"},
      {5, true, true, "Time for first 40 moves", "Time for after 40th move"},
  };
  SetupDialogModel& m = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (const Player p : kPlayers) {
      // Both columns get a value before the type is chosen, so that a reset to 0 can be seen. Type
      // 1 comes after type 0, so its 30 is set while the second period is still off and must be
      // kept all the same.
      m.SetScroll(TimeColumn::SecondPeriod, p, 30);
      m.SetScroll(TimeColumn::Bonus, p, 12);
    }
    m.SelectClockType(c.type);
    const SetupDialogView& v = m.View();
    for (const Player p : kPlayers) {
      EXPECT_EQ(v.SecondPeriodScrollEnabled[p], c.second);
      EXPECT_EQ(v.SecondPeriodValue[p].Enabled, c.second);
      // A type with a second period keeps the 30; a type without one sets the scroll to 0, and the
      // label follows with "00:00".
      EXPECT_EQ(m.Values().SecondPeriodScroll[p], c.second ? 30 : 0);
      EXPECT_EQ(v.SecondPeriodValue[p].Caption, c.second ? "00:30" : "00:00");
      EXPECT_EQ(v.BonusScrollEnabled[p], c.bonus);
      EXPECT_EQ(v.BonusValue[p].Enabled, c.bonus);
      // Choosing a type clears the bonus even where the type has one: the 12 set above is gone for
      // types 2, 4 and 5 too.
      EXPECT_EQ(m.Values().BonusScroll[p], 0);
      EXPECT_EQ(v.BonusValue[p].Caption, "00:00");
      EXPECT_EQ(v.BonusCaption[p].Visible, c.bonus);
      EXPECT_EQ(v.FirstPeriodCaption[p].Caption, c.firstCaption);
      EXPECT_EQ(v.SecondPeriodCaption[p].Caption, c.secondCaption);
      EXPECT_TRUE(v.FirstPeriodScrollEnabled[p]);
    }
    EXPECT_EQ(v.MovesPrompt.Enabled, c.second);
    EXPECT_EQ(v.MovesCombo.Enabled, c.second);
    // The model remembers the last valid type; it is what an empty choice in the list can fall
    // back on.
    EXPECT_EQ(m.PreviousClockType(), c.type);
    // The delay types set their delay in the bonus column.
    EXPECT_EQ(v.BonusCaption[Player::White].Caption,
              c.type >= 4 ? "Delay for each move" : "Bonus time for each move");
  }
}

TEST_F(SetupDialogModelTest, HourglassTicksAndLocksCountingDown) {
  SetupDialogModel& m = Open();
  // The box is cleared first, so the tick seen below can come only from choosing the hourglass.
  m.SetCheck(SetupCheck::CountDown, 0);
  m.SelectClockType(clock::kHourglass);
  EXPECT_EQ(m.Values().CountDownCheck, 1);
  EXPECT_FALSE(m.View().CountDownCheck.Enabled);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::Black].Caption, "Time for complete game");
  // Any other type frees the box again and leaves it ticked.
  m.SelectClockType(clock::kPerGame);
  EXPECT_TRUE(m.View().CountDownCheck.Enabled);
  EXPECT_EQ(m.Values().CountDownCheck, 1);
  // The delay types count down only, as the hourglass does.
  for (const int32_t type : {clock::kDelay, clock::kBronstein}) {
    // The box is free at this point, after kPerGame in the first round and after kFischer in the
    // second, so each delay type starts from a cleared box and has to tick it itself.
    m.SetCheck(SetupCheck::CountDown, 0);
    m.SelectClockType(type);
    EXPECT_EQ(m.Values().CountDownCheck, 1) << type;
    EXPECT_FALSE(m.View().CountDownCheck.Enabled) << type;
    m.SelectClockType(clock::kFischer);
    EXPECT_TRUE(m.View().CountDownCheck.Enabled) << type;
  }
}

TEST_F(SetupDialogModelTest, TheClockTypeListCannotStayWithoutAnEntry) {
  SetupDialogModel& m = Open();
  m.SelectClockType(clock::kFischer);
  // A position of -1 means that no entry is selected. The model returns to the type chosen before,
  // with its bonus column still shown.
  m.SelectClockType(-1);
  EXPECT_EQ(m.Values().ClockTypeCombo, clock::kFischer);
  EXPECT_TRUE(m.View().BonusCaption[Player::White].Visible);
}

TEST_F(SetupDialogModelTest, MovesChoiceCaptionsUntilTheTypeChanges) {
  // Set before Open, because the type's captions are made from this number and not from the moves
  // list.
  engine_.Tc().MovesFirstPeriod = 40;
  SetupDialogModel& m = Open();
  ASSERT_EQ(m.Values().ClockTypeCombo, clock::kPerMoves);
  // List positions start at 0 and moves at 1, so position 29 stands for 30 moves.
  m.MovesClick(29);
  EXPECT_EQ(m.Values().MovesCombo, 29);
  for (const Player p : kPlayers) {
    EXPECT_EQ(m.View().FirstPeriodCaption[p].Caption, "Time for first 30 moves");
    EXPECT_EQ(m.View().SecondPeriodCaption[p].Caption, "Time for after 30th move");
  }
  // The second row names the move by its ordinal.
  for (auto [position, caption] :
       {std::pair{0, "Time for after 1st move"}, std::pair{1, "Time for after 2nd move"},
        std::pair{10, "Time for after 11th move"}, std::pair{20, "Time for after 21st move"},
        std::pair{22, "Time for after 23rd move"}}) {
    // The suffix follows the last digit, except for the teens: position 10 is move 11 and takes
    // "th", while position 20 is move 21 and takes "st".
    m.MovesClick(position);
    EXPECT_EQ(m.View().SecondPeriodCaption[Player::White].Caption, caption);
  }
  // The loop left the list at position 22. Going back to 29 makes the list (30 moves) differ from
  // the moves in force (40), so the captions below show which of the two was used.
  m.MovesClick(29);
  // The type's rule takes the moves in force, not the list's choice.
  m.SelectClockType(clock::kPerGame);
  m.SelectClockType(clock::kPerMoves);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::White].Caption, "Time for first 40 moves");
  EXPECT_EQ(m.View().SecondPeriodCaption[Player::Black].Caption, "Time for after 40th move");
  // Only the captions went back to 40; the choice in the list survives both changes of type.
  EXPECT_EQ(m.Values().MovesCombo, 29);

  // Without a second period a choice leaves the captions alone.
  m.SelectClockType(clock::kPerGame);
  // Position 9 would give "first 10 moves" if the click rewrote the captions under this type.
  m.MovesClick(9);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::White].Caption, "Time for complete game");
  EXPECT_EQ(m.View().SecondPeriodCaption[Player::White].Caption, "");
}

TEST_F(SetupDialogModelTest, TypedMovesAreNotAccepted) {
  SetupDialogModel& m = Open();
  m.MovesClick(24);
  // The key press is reported before the text change it causes. That order makes the model refuse
  // even "7", which has the form of a valid number.
  m.MovesKeyPress();
  m.MovesTextChanged("7");
  EXPECT_EQ(m.Values().MovesCombo, 24);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::White].Caption, "Time for first 25 moves");
  // A text change without a key: anything but a number of one or two digits
  // goes back to the last choice.
  for (const char* text : {"", "100", "x1"}) {
    SCOPED_TRACE(text);
    m.MovesTextChanged(text);
    EXPECT_EQ(m.Values().MovesCombo, 24);
  }
  EXPECT_EQ(m.PreviousMovesIndex(), 24);
}

TEST_F(SetupDialogModelTest, DefaultSetsEveryValueButTheNamesAndTheLanguage) {
  SetupDialogModel& m = Open();
  m.SetPlayerName(Player::White, "Anna");
  // The blitz preset and the choices after it move the values away from the defaults, for example
  // type 0 and 5 minutes, so the expectations below can't pass on values left from the opening.
  m.ApplyBlitzPreset();
  m.SetCheck(SetupCheck::TurnClock, 1);
  m.SelectFlagSound(4);
  m.SelectButtonSound(3);
  m.SelectLanguage(2);
  // A label that disagrees with the default of 20 minutes, so that a refresh of the clock face can
  // be seen.
  engine_.Face().FirstPeriodLabel = {"00:05", "00:05"};
  int redraws = 0;
  // The subscription is held in a variable so that it lives through the button press.
  const clock::Subscription observing = engine_.AddObserver([&] { ++redraws; });

  m.DefaultButton();
  const SetupDialogValues& d = m.Values();
  EXPECT_EQ(d.ClockTypeCombo, 1);
  EXPECT_EQ(d.FirstPeriodScroll, (ByPlayer<int32_t>{20, 20}));
  EXPECT_EQ(d.SecondPeriodScroll, (ByPlayer<int32_t>{20, 20}));
  EXPECT_EQ(d.BonusScroll, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(d.ShowMoveNumberCheck, 1);
  EXPECT_EQ(d.TurnClockCheck, 0);
  EXPECT_EQ(d.CountDownCheck, 1);
  EXPECT_EQ(d.ButtonSoundCombo, 1);
  EXPECT_EQ(d.FlagSoundCombo, 1);
  EXPECT_EQ(d.OpenScoreSheetCheck, 1);
  // Position 39 is 40 moves.
  EXPECT_EQ(d.MovesCombo, 39);
  EXPECT_EQ(d.PlayerNameBox[Player::White], "Anna");
  EXPECT_EQ(d.LanguageCombo, 2);
  // The list order and the language numbers differ: position 0 is language 2, position 1 is
  // language 3 and position 2 is language 1. The choice made above therefore stays in force as 1.
  EXPECT_EQ(language_.Index(), 1);
  EXPECT_EQ(m.View().SecondPeriodValue[Player::White].Caption, "00:20");
  EXPECT_TRUE(m.View().SecondPeriodValue[Player::Black].Enabled);
  // The two sound lists have different entries: position 1 is "BUTTONPUSHED" for the button and
  // "PIECEMOVED" for the flag.
  EXPECT_EQ(engine_.Options().ButtonSound, "BUTTONPUSHED");
  EXPECT_EQ(engine_.Options().FlagSound, "PIECEMOVED");
  // The default button reaches the clock face at once, without OK.
  EXPECT_EQ(engine_.Face().FirstPeriodLabel, (kronopax::ByPlayer<std::string>{"00:20", "00:20"}));
  EXPECT_GT(redraws, 0);
}

TEST_F(SetupDialogModelTest, BlitzSetsEveryValueAndLeavesTheClockAlone) {
  SetupDialogModel& m = Open();
  m.SetPlayerName(Player::Black, "Ben");
  m.SelectClockType(clock::kFischer);
  // A Fischer setup with a bonus gives the preset something to undo: the type must go to 0, and
  // the bonus and the second period with it.
  m.SetScroll(TimeColumn::Bonus, Player::White, 30);
  m.SelectLanguage(1);
  engine_.Face().FirstPeriodLabel = {"02:00", "02:00"};

  m.ApplyBlitzPreset();
  const SetupDialogValues& d = m.Values();
  EXPECT_EQ(d.ClockTypeCombo, 0);
  EXPECT_EQ(d.FirstPeriodScroll, (ByPlayer<int32_t>{5, 5}));
  EXPECT_EQ(d.SecondPeriodScroll, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(d.BonusScroll, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(d.ShowMoveNumberCheck, 0);
  EXPECT_EQ(d.TurnClockCheck, 0);
  EXPECT_EQ(d.CountDownCheck, 1);
  EXPECT_EQ(d.ButtonSoundCombo, 1);
  EXPECT_EQ(d.FlagSoundCombo, 0);
  EXPECT_EQ(d.OpenScoreSheetCheck, 0);
  EXPECT_EQ(d.MovesCombo, 39);
  EXPECT_EQ(d.PlayerNameBox[Player::Black], "Ben");
  EXPECT_EQ(d.LanguageCombo, 1);
  EXPECT_EQ(m.View().FirstPeriodValue[Player::White].Caption, "00:05");
  EXPECT_FALSE(m.View().SecondPeriodValue[Player::White].Enabled);
  // The sounds take effect at once even with this preset; it is the time labels of the clock face
  // that wait for OK.
  EXPECT_EQ(engine_.Options().FlagSound, "NOSOUND");
  // Still the label set before the preset, although the dialog itself already shows "00:05".
  EXPECT_EQ(engine_.Face().FirstPeriodLabel[Player::White], "02:00");
}

TEST_F(SetupDialogModelTest, SoundsChangeAtOnceAndPreviewPlaysThem) {
  SetupDialogModel& m = Open();
  m.SelectButtonSound(2);
  m.SelectFlagSound(5);
  EXPECT_EQ(engine_.Options().ButtonSound, "CLICK");
  EXPECT_EQ(engine_.Options().FlagSound, "TADA");
  // Index 0 plays the button sound and index 1 the flag sound, each as chosen just before and not
  // as stored.
  m.PreviewSound(0);
  m.PreviewSound(1);
  EXPECT_EQ(sound_.played, (std::vector<std::string>{"CLICK", "TADA"}));
  EXPECT_EQ(m.View().PreviewTip[1], "Preview");
  m.Help();
  EXPECT_EQ(helpOpened_, 1);
}

TEST_F(SetupDialogModelTest, OpensOnTheStoredSetupOverTheDefaultPreset) {
  SetupDialogValues stored;
  stored.PlayerNameBox = {"Anna", "Ben"};
  stored.ClockTypeCombo = clock::kFischer;
  stored.FirstPeriodScroll = {90, 45};
  stored.SecondPeriodScroll = {10, 15};
  stored.BonusScroll = {30, 75};
  stored.TurnClockCheck = 1;
  stored.MovesCombo = 29;
  stored.FlagSoundCombo = 3;
  // The language goes to the store apart from the dialog values, as its number and not as a list
  // position.
  Store(stored, 3);

  SetupDialogModel& m = Open();
  SetupDialogValues expected = stored;
  // Language 3 appears as position 1 of the list, so this field comes from the stored language and
  // not from the values passed to Store.
  expected.LanguageCombo = 1;
  EXPECT_EQ(m.Values(), expected);
  EXPECT_EQ(language_.Index(), 3);
  const SetupDialogView& v = m.View();
  EXPECT_EQ(v.PlayerNameTip[Player::White], "Anna");
  // Choosing a type by hand clears the bonus. Opening must not lose it that way: the stored 75
  // seconds has to be there with the Fischer type in place.
  EXPECT_EQ(v.BonusValue[Player::Black].Caption, "01:15");
  EXPECT_TRUE(v.BonusCaption[Player::Black].Visible);
  EXPECT_EQ(v.WindowCaption, "CONFIGURATION");
  EXPECT_EQ(v.ScoreSheetFrame, "SCORIX & NUMÉRO DU COUP");
  // The stored position 29 decides this caption (30 moves), in contrast to a type chosen by hand,
  // which takes the moves in force.
  EXPECT_EQ(v.FirstPeriodCaption[Player::White].Caption, "Temps pour les 30 premiers coups");
  EXPECT_EQ(v.ClockTypeCombo.Entries[3], "SABLIER");
  EXPECT_EQ(v.LanguageCombo.Entries, (std::vector<std::string>{"English", "Français", "Türkçe"}));
  // The list runs from "1" to "99", so a position is one less than its number of moves.
  EXPECT_EQ(v.MovesCombo.Entries.size(), 99u);
  EXPECT_EQ(v.MovesCombo.Entries.back(), "99");
  // Opening alone hands the stored sounds to the engine; position 3 of the flag list is "CASH".
  EXPECT_EQ(engine_.Options().FlagSound, "CASH");
}

TEST_F(SetupDialogModelTest, LanguageChoiceShowsInTheNextCaptionsAndCancelForgetsIt) {
  Store(SetupDialogValues{}, 2);
  SetupDialogModel& m = Open();
  EXPECT_EQ(m.Values().LanguageCombo, 0);
  m.SelectLanguage(1);
  EXPECT_EQ(language_.Index(), 3);
  EXPECT_EQ(m.View().ClockTypeFrame, "CLOCK TYPE");  // fixed captions stay as opened
  // Choosing a type builds its captions anew, and only then do they appear in the language just
  // selected.
  m.SelectClockType(clock::kPerMoves);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::White].Caption, "Temps pour les 40 premiers coups");
  EXPECT_EQ(m.View().SecondPeriodCaption[Player::Black].Caption, "Temps après le 40e coup");
  m.SelectClockType(clock::kHourglass);
  EXPECT_EQ(m.View().FirstPeriodCaption[Player::Black].Caption, "Temps pour toute la partie");

  // Taken before Cancel, to show that the file stays the same byte for byte although another
  // language was in force.
  const auto before = FileBytes();
  m.Cancel();
  EXPECT_TRUE(commands_.ScoreSheetSkipPending());
  EXPECT_EQ(FileBytes(), before);

  // The next opening reads the stored language again, time rows included.
  SetupDialogModel& again = Open();
  EXPECT_EQ(language_.Index(), 2);
  EXPECT_EQ(again.Values().LanguageCombo, 0);
  EXPECT_EQ(again.View().ClockTypeFrame, "CLOCK TYPE");
  EXPECT_EQ(again.View().FirstPeriodCaption[Player::White].Caption, "Time for first 40 moves");
  EXPECT_EQ(again.View().ClockTypeCombo.Entries[0], "MINUTE(s) PER GAME");
}

TEST_F(SetupDialogModelTest, OkStoresTheSetupAndResetsTheClock) {
  SheetBeside sheet(engine_);
  sheet.white.Append("  1. e2-e4");
  sheet.OpenEditPanel();
  clock::ClockState& s = engine_.State();
  // From here to the recorded move, each part of a game in progress gets a value that differs from
  // its reset state, so that every reset checked after OK can be seen.
  s.TimerId = 1;
  s.ClockValue = {100, 200};
  s.MoveNumbers = {5, 4};
  s.GameStarted = true;
  s.WhiteToMove = true;
  sheet.Moves().Recorded = "1. e4 ";

  SetupDialogModel& m = Open();
  m.SetPlayerName(Player::White, "Anna");
  m.ApplyBlitzPreset();
  // Changed after the preset, so the two players differ (5 and 7 minutes) and a mix-up of the
  // sides would show.
  m.SetScroll(TimeColumn::FirstPeriod, Player::Black, 7);
  m.SelectLanguage(1);
  ASSERT_TRUE(m.Ok());

  // Stored: what the reader gives back is what the dialog showed.
  SetupDialogValues reread = DefaultSetupValues(2);
  ASSERT_TRUE(store_->LocateSettingsFile());
  // The values read into start as the default preset, not as blitz; a field the record failed to
  // bring back would keep its default and, where the presets differ, break the comparison.
  store_->LoadRecordIntoDialog(reread);
  // Reading the record doesn't settle the language position, so it is copied here and the stored
  // language is checked on its own below.
  reread.LanguageCombo = m.Values().LanguageCombo;
  EXPECT_EQ(reread, m.Values());
  int32_t storedLanguage = 0;
  ASSERT_TRUE(store_->LoadLanguage(storedLanguage));
  EXPECT_EQ(storedLanguage, 3);

  // Loaded and reset.
  EXPECT_EQ(engine_.Tc().ClockType, clock::kPerGame);
  // The dialog works in minutes and the engine in seconds: 5 * 60 = 300 and 7 * 60 = 420.
  EXPECT_EQ(engine_.Tc().FirstPeriodTime, (kronopax::ByPlayer<int32_t>{300, 420}));
  EXPECT_EQ(engine_.Options().PlayerNames[Player::White], "Anna");
  EXPECT_FALSE(engine_.Options().OpenScoreSheet);
  EXPECT_EQ(s.TimerId, 0);
  EXPECT_EQ(s.ClockValue, (kronopax::ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(s.MoveNumbers, (kronopax::ByPlayer<int32_t>{0, 0}));
  EXPECT_FALSE(s.GameStarted);
  EXPECT_FALSE(s.WhiteToMove);
  EXPECT_EQ(sheet.Moves(), scoresheet::Movetext());
  EXPECT_EQ(engine_.Face().TimeLabel[Player::Black], "00:07:00");
  EXPECT_EQ(engine_.Face().FirstPeriodLabel[Player::White], "00:05");
  EXPECT_EQ(engine_.Face().PlayerNameLabel[Player::White], "Anna");
  EXPECT_TRUE(engine_.Face().ClockButtonEnabled[Player::Black]);
  EXPECT_EQ(sheet.white.ListCount(), 0);
  EXPECT_FALSE(sheet.EditPanelOpen());
  EXPECT_TRUE(messages_.notices.empty());
}

TEST_F(SetupDialogModelTest, OkLeavesAHiddenScoreSheetAndARunningTimerAlone) {
  SheetBeside sheet(engine_);
  sheet.white.Append("  1. e2-e4");
  sheet.OpenEditPanel();
  // Rows and edit panel are set up as in the test above; hiding the sheet is what makes OK leave
  // both as they are.
  sheet.model.SetVisible(false);
  engine_.State().TimerId = 9;
  SetupDialogModel& m = Open();
  ASSERT_TRUE(m.Ok());
  // The value 9 survives OK, where the test above saw 1 go to 0.
  EXPECT_EQ(engine_.State().TimerId, 9);
  EXPECT_EQ(sheet.white.ListCount(), 1);
  EXPECT_TRUE(sheet.EditPanelOpen());
}

TEST_F(SetupDialogModelTest, AnUnwritableFileIsReportedAndNothingIsReset) {
  SetupDialogModel& m = Open();
  engine_.State().TimerId = 1;
  engine_.State().ClockValue = {100, 200};
  // The folder of the settings file gives way to a plain file.
  fs::remove_all(fs::path(settingsFile_).parent_path());
  // The file takes the very name the folder had, so the settings path now runs through something
  // that is not a folder and can't be opened for writing. The dialog was opened before this,
  // because its load needs the file to be found.
  std::ofstream(fs::path(settingsFile_).parent_path()) << "x";

  EXPECT_FALSE(m.Ok());
  // ASSERT, because the next lines index the first warning and would read past the end of an empty
  // list.
  ASSERT_EQ(messages_.warnings.size(), 1u);
  EXPECT_EQ(messages_.warnings[0].text,
            "The setup could not be saved: part of the path is not a folder.");
  EXPECT_EQ(messages_.warnings[0].title, "SETUP");
  EXPECT_EQ(engine_.State().TimerId, 1);
  EXPECT_EQ(engine_.State().ClockValue, (kronopax::ByPlayer<int32_t>{100, 200}));
}

TEST_F(SetupDialogModelTest, AboutBoxCaptionsFollowTheStoredLanguage) {
  const VersionInfo version{"Notice", "KRONOPAX", "4.0.0", "Marks"};
  Store(SetupDialogValues{}, 1);
  // A language other than the stored one, so the Turkish captions prove that loading the box reads
  // the file and changes the language in force.
  language_.Set(2);
  const AboutBoxTexts turkish =
      LoadAboutBox(*store_, texts::TextTable::Builtin(), language_, version);
  EXPECT_EQ(language_.Index(), 1);
  EXPECT_EQ(turkish.CaptionLabels,
            (std::array<std::string, 4>{
                "Kopyalama Haklari :", "Program Ismi :", "Versiyon :", "Ticari Markalar :"}));
  EXPECT_EQ(turkish.Values, (std::array<std::string, 4>{"Notice", "KRONOPAX", "4.0.0", "Marks"}));

  Store(SetupDialogValues{}, 2);
  const AboutBoxTexts english =
      LoadAboutBox(*store_, texts::TextTable::Builtin(), language_, version);
  EXPECT_EQ(english.CaptionLabels[0], "Copyright Notice :");
  // The four values come from the version information and stay the same in each language; only the
  // captions are translated.
  EXPECT_EQ(english.Values, turkish.Values);
}

// Each window's load reads the stored language; without a settings file the
// language in force stays.
TEST_F(SetupDialogModelTest, AReloadTakesTheStoredLanguageOrKeepsTheOneInForce) {
  std::vector<int> heard;
  // Records each change of language, so that a reload without a change can be told from one that
  // notifies its followers again.
  const Subscription following = language_.Follow([&](int index) { heard.push_back(index); });
  Store(SetupDialogValues{}, 3);
  EXPECT_TRUE(ReloadLanguage(*store_, language_));
  EXPECT_EQ(language_.Index(), 3);
  EXPECT_TRUE(ReloadLanguage(*store_, language_));
  EXPECT_EQ(heard, std::vector<int>{3}) << "a reload of the language in force tells nobody";

  // A settings file that can be neither found nor created.
  SettingsStore gone("/dev/null/kronopax/KRONOPAX.dat", [](int32_t) {});
  // /dev/null is a device and not a folder, so no path below it can exist or be created, whatever
  // rights the test runs with.
  const LocateResult located = ReloadLanguage(gone, language_);
  EXPECT_FALSE(located);
  EXPECT_FALSE(located.ErrorLine().empty());
  EXPECT_EQ(language_.Index(), 3);
  // The failed reload told nobody either; the single entry is from the first reload.
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace kronopax::settings
