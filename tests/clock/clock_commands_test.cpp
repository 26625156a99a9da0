// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "clock/clock_display.h"
#include "clock_fakes.h"
#include "sheet_beside.h"

namespace kronopax::clock {
namespace {

using testing::FakeClock;
using testing::FakeMessages;
using testing::FakeSound;
using testing::FakeTimer;
using testing::SheetBeside;

// The stored setup the clock reloads: DEFAULT-like, 5 minutes each.
class FakeSetup : public SetupSource {
 public:
  // Overwrites both the time control and the options, so a test's change to setup reaches the
  // engine only with the next load or reset.
  void ReloadTimeControl(ClockEngine& engine) override {
    ++reloads;
    engine.Tc() = tc;
    engine.Options() = options;
  }
  // The display drops the seconds of these periods: 300 appears as 00:05 and 1800 as 00:30. The 40
  // is the number of moves in the first period.
  TimeControl tc{kPerMoves, true, {300, 300}, {1800, 1800}, {0, 0}, 40, true};
  ClockOptions options;
  // Tells a test whether a command really reset the clock: one load counts 1, and a reset adds 1.
  int reloads = 0;
};

// Opens nothing and records each request as a word, in call order, so that a test can compare the
// whole sequence with a list.
class FakeWindows : public ClockWindowsPort {
 public:
  void ShowSetupDialog() override { calls.push_back("setup"); }
  void ShowGameFilesDialog(GameFilesMode) override { calls.push_back("files"); }
  void LayoutWindows() override { calls.push_back("layout"); }
  void UnloadScoreSheet() override { calls.push_back("unload"); }
  void PrintMoveList() override { calls.push_back("print"); }
  void OpenHelp() override { calls.push_back("help"); }
  void ShowAbout() override { calls.push_back("about"); }
  void Quit() override { calls.push_back("quit"); }
  void CloseForShutdown() override {
    calls.push_back("shutdown");
    // The hook runs inside the call, which lets a test look at the engine halfway through
    // Shutdown. Calling an empty std::function would throw, hence the check.
    if (onShutdown) onShutdown();
  }
  std::vector<std::string> calls;
  std::function<void()> onShutdown;
};

// Joins a real engine and real commands to fake windows, setup, timer, sound and messages. Tests
// drive commands and read the result from Face, State and the fakes' records.
class ClockCommandsTest : public ::testing::Test {
 protected:
  ClockCommandsTest()
      : timer(clock),
        engine({sound, messages, timer, clock}),
        commands(engine, texts::TextTable::Builtin(), language, setup, windows) {}

  // Not called by the constructor, so that a test can change setup or the language first.
  void Load() { commands.LoadClockWindow(); }
  // Runs the clock for whole seconds.
  void Run(int seconds) {
    // Ends early when the timer is no longer armed, as after a flag fall, so asking for too many
    // seconds does no harm.
    for (int i = 0; i < seconds && timer.armed; ++i) timer.FireAtDeadline();
  }
  const ClockFace& Face() const { return engine.Face(); }
  const ClockState& State() const { return engine.State(); }
  std::string LastNotice() const {
    return messages.notices.empty() ? std::string() : messages.notices.back().text;
  }

  // Members are built in the order they are declared. The timer needs the clock, the engine needs
  // the fakes, and commands takes the engine, so it has to stay last.
  texts::ProgramLanguage language;
  FakeClock clock;
  FakeTimer timer;
  FakeSound sound;
  FakeMessages messages;
  FakeSetup setup;
  FakeWindows windows;
  ClockEngine engine;
  ClockCommands commands;
};

// Must stand above kHintA, which is built from it: globals in one source file are initialised from
// top to bottom.
const std::string kPad(10, ' ');
// The pause test compares this text alone once, and twice with another explanation in front of it.
const std::string kHintA = "To begin to a new game, \n\n" + kPad + "push :: Button, \n\n" + kPad +
                           "select START from Game Menu [Ctrl+T], \n\n" + kPad +
                           "keySPACE from keyboard or, \n\n" + kPad +
                           "Left  |  Right buttons of the mouse.";

// The help page of each language shows the three hints word for word, as
// its <pre class="message"> blocks, in the order A, B, C.
TEST_F(ClockCommandsTest, TheHelpPagesQuoteTheHintsWordForWord) {
  auto unescape = [](std::string text) {
    // "&amp;" is replaced last. Done first, it would turn "&amp;lt;" into "&lt;" and the next step
    // into "<", instead of leaving "&lt;" as the page shows it.
    for (auto [entity, c] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
      // Each replacement is shorter than what it replaces, so the search from the beginning comes
      // to an end.
      for (size_t at; (at = text.find(entity)) != std::string::npos;)
        text.replace(at, std::string(entity).size(), c);
    }
    return text;
  };
  for (auto [index, page] : {std::pair{1, "tr"}, std::pair{2, "en"}, std::pair{3, "fr"}}) {
    SCOPED_TRACE(page);
    // Set before Load, because the window takes its texts in the language in use at its start.
    language.Set(index);
    Load();
    std::ifstream in(std::string(KRONOPAX_SOURCE_DIR "/resources/help/help_") + page + ".html");
    std::stringstream html;
    html << in.rdbuf();
    const std::string text = html.str();
    const std::string open = "<pre class=\"message\">", close = "</pre>";
    std::vector<std::string> quoted;
    // The position moves behind the opening tag before the closing one is sought, and the next
    // search goes on from there, so no block is read twice.
    for (size_t at = 0; (at = text.find(open, at)) != std::string::npos;) {
      at += open.size();
      const size_t end = text.find(close, at);
      // Without a closing tag, substr would take the rest of the page as the hint.
      ASSERT_NE(end, std::string::npos);
      quoted.push_back(unescape(text.substr(at, end - at)));
    }
    // Comparing whole lists also catches a missing or extra block and a wrong order. A page that
    // cannot be opened gives an empty list and fails here.
    EXPECT_EQ(quoted, (std::vector<std::string>{commands.MessageA(), commands.MessageB(),
                                                commands.MessageC()}));
  }
}

TEST_F(ClockCommandsTest, AtStartBothFlagsAreDownThePushButtonsHalfWayAndBlackMayStart) {
  Load();
  EXPECT_EQ(Face().FlagDownImage, (kronopax::ByPlayer<bool>{true, true}));
  EXPECT_EQ(Face().FlagUpImage, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_EQ(Face().PushButtons, (ByPlayer<PushButton>{PushButton::Half, PushButton::Half}));
  // Only Black's button is enabled, since his press is the one that starts White's clock.
  EXPECT_EQ(Face().ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, true}));
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:05:00");
  EXPECT_EQ(Face().FirstPeriodLabel[Player::Black], "00:05");
  EXPECT_EQ(Face().SecondPeriodLabel[Player::Black], "00:30");
  EXPECT_EQ(Face().BonusLabel[Player::Black], "00:00");
  EXPECT_EQ(Face().WindowCaption, "KRONOPAX");
  EXPECT_EQ(Face().PauseMenuCaption, "Pause");
  EXPECT_EQ(commands.MenuTexts().Contents, "KRONOPAX Contents");
  EXPECT_EQ(windows.calls, std::vector<std::string>{"layout"});

  // A clock that counts up begins at zero instead of the five minutes. The change needs a second
  // Load to reach the engine.
  setup.tc.CountDown = false;
  Load();
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:00:00");
  EXPECT_EQ(Face().TimeLabel[Player::Black], "00:00:00");
}

TEST_F(ClockCommandsTest, TooltipsFollowTheClockType) {
  struct Case {
    int32_t type;
    const char *first, *second, *bonus;
  };
  // Per game and hourglass leave the second period and bonus tips empty, yet the labels keep their
  // values, as the last check of the loop shows.
  const Case cases[] = {
      {kPerGame, "Time per game", "", ""},
      {kPerMoves, "First 40 moves", "After 40th move", "Bonus time"},
      {kFischer, "First 40 moves", "After 40th move", "Bonus time"},
      {kHourglass, "Time per game", "", ""},
  };
  for (const auto& c : cases) {
    setup.tc.ClockType = c.type;
    Load();
    for (const Player p : kPlayers) {
      EXPECT_EQ(Face().FirstPeriodTip[p], c.first) << c.type;
      EXPECT_EQ(Face().SecondPeriodTip[p], c.second) << c.type;
      EXPECT_EQ(Face().BonusTip[p], c.bonus) << c.type;
      EXPECT_EQ(Face().SecondPeriodLabel[p], "00:30") << "values stay shown";
    }
  }
}

// The second period's tip names the move in the language of the start, even
// after the language in use has changed.
TEST_F(ClockCommandsTest, TheSecondPeriodTipNamesTheMoveByItsOrdinal) {
  struct Case {
    int language;
    int32_t moves;
    const char* tip;
  };
  // English 12 takes "th" although 22 takes "nd", French has "1er" but "40e", and Turkish puts the
  // number first.
  const Case cases[] = {{2, 1, "After 1st move"},     {2, 22, "After 22nd move"},
                        {2, 12, "After 12th move"},   {3, 1, "Après le 1er coup"},
                        {3, 40, "Après le 40e coup"}, {1, 40, "40. hamleden sonra"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    language.Set(c.language);
    setup.tc.MovesFirstPeriod = c.moves;
    Load();
    // Switches to English between Load and the redraw. A tip built from the language in use would
    // now come out in English for the French and Turkish rows.
    language.Set(2);
    ShowTimes(engine, TimesKind::SecondPeriod);
    EXPECT_EQ(Face().SecondPeriodTip[Player::Black], c.tip);
  }
}

TEST_F(ClockCommandsTest, NamesAreCutToSixteenCharactersAndTurnClockSwapsThePanels) {
  // The limit counts characters, not bytes: "Çağrı Öztürk Şah" is 16 characters but longer in
  // UTF-8. White's 17 letters lose only the last one, and the tip keeps the full name.
  setup.options.PlayerNames = {"Abcdefghijklmnopq", "Çağrı Öztürk Şahinoğlu"};
  setup.options.TurnClock = true;
  Load();
  EXPECT_EQ(Face().PlayerNameLabel[Player::White], "Abcdefghijklmnop");
  EXPECT_EQ(Face().PlayerNameLabel[Player::Black], "Çağrı Öztürk Şah");
  EXPECT_EQ(Face().PlayerNameTip[Player::Black], "Çağrı Öztürk Şahinoğlu");
  // Values are in the order White, Black: turned, White's panel stands at 4560 and Black's at 120.
  EXPECT_EQ(Face().PanelLeft, (kronopax::ByPlayer<int>{4560, 120}));
  setup.options.TurnClock = false;
  Load();
  EXPECT_EQ(Face().PanelLeft, (kronopax::ByPlayer<int>{120, 4560}));
}

TEST_F(ClockCommandsTest, MouseButtonsPressOnlyTheSideWhoseClockMayRun) {
  struct Case {
    bool turnClock;
    int starter, other;  // mouse buttons
  };
  // Button 1 acts for the left panel and button 2 for the right one. Black starts the game and
  // sits on the right unless the clock is turned, so the starter is 2 in the first round and 1 in
  // the second.
  for (const Case c : {Case{false, 2, 1}, Case{true, 1, 2}}) {
    setup.options.TurnClock = c.turnClock;
    Load();
    // Puts the round before its first press; the round before it left a game running.
    commands.ResetClock();
    commands.MouseButtonPress(c.other);
    EXPECT_FALSE(State().GameStarted) << "the button on White's side does not start";
    commands.MouseButtonPress(3);
    EXPECT_FALSE(State().GameStarted) << "a middle button is ignored";
    commands.MouseButtonPress(c.starter);
    ASSERT_TRUE(State().GameStarted);
    EXPECT_TRUE(State().WhiteToMove);
    commands.MouseButtonPress(c.starter);
    EXPECT_TRUE(State().WhiteToMove) << "Black's side does nothing while White's clock runs";
    commands.MouseButtonPress(c.other);
    EXPECT_FALSE(State().WhiteToMove) << "White's side switches to Black";
  }
}

TEST_F(ClockCommandsTest, PauseBlinksTheRunningTimeAndAMouseButtonResumes) {
  Load();
  commands.StartCommand();
  // Three seconds from 300 leave 297, shown as 00:04:57. The 400 ms that follow do not yet make a
  // second, so the label stays there in the pause.
  Run(3);
  clock.now += 400ms;
  commands.PauseButtonClick(Player::White);
  EXPECT_TRUE(State().Paused);
  // A TimerId of 1 means that no timer runs; a running one has a higher number, as the check after
  // the resume shows.
  EXPECT_EQ(State().TimerId, 1);
  EXPECT_EQ(Face().PauseMenuCaption, "Resume");
  EXPECT_EQ(Face().ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_EQ(Face().PushButtons, (ByPlayer<PushButton>{PushButton::Half, PushButton::Half}));
  EXPECT_TRUE(Face().BlinkTimerEnabled);
  EXPECT_EQ(Face().PauseButtonTip[Player::White], "Resume");
  EXPECT_EQ(Face().Focus, FocusControl::PauseButton);
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:04:57");

  engine.OnBlinkTimer();
  EXPECT_EQ(Face().TimeLabel[Player::White], "");
  engine.OnBlinkTimer();
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:04:57");
  // The third blink leaves the label blank, so the resume below has to restore the text itself.
  engine.OnBlinkTimer();

  commands.MouseButtonPress(1);  // White's side, the paused clock
  EXPECT_FALSE(State().Paused);
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:04:57")
      << "the time shows again whatever the blink phase";
  EXPECT_FALSE(Face().BlinkTimerEnabled);
  EXPECT_GT(State().TimerId, 1);
  EXPECT_EQ(Face().ClockButtonEnabled[Player::White], true);
  EXPECT_EQ(Face().PushButtons, (ByPlayer<PushButton>{PushButton::Up, PushButton::Down}));
  // The 400 ms used before the pause count: the next second comes 600 ms on.
  clock.now += 599ms;
  timer.Fire();
  EXPECT_EQ(State().ClockValue[Player::White], 297);
  clock.now += 1ms;
  timer.Fire();
  EXPECT_EQ(State().ClockValue[Player::White], 296);
}

TEST_F(ClockCommandsTest, PauseKeysAndMenuExplainThemselvesInTheWrongState) {
  Load();
  commands.PauseKeyOnClockButton();
  EXPECT_TRUE(messages.notices.empty()) << "the pause key does nothing while stopped";

  // Three stopped states get three different notices: before the first press, after a reset, and
  // after a flag fall.
  commands.TogglePause(true);  // Clock > Pause before the first press
  // ASSERT rather than EXPECT, since the next line indexes the list.
  ASSERT_EQ(messages.notices.size(), 1u);
  EXPECT_EQ(messages.notices[0].text, kHintA);
  EXPECT_EQ(messages.notices[0].title, "Information");
  EXPECT_EQ(Face().Focus, FocusControl::ClockButton);
  EXPECT_EQ(Face().FocusPlayer, Player::Black);

  commands.ResetClock();  // ready: explains how to go on
  ASSERT_EQ(messages.notices.size(), 2u);
  EXPECT_EQ(
      messages.notices[1].text,
      "To change the clock settings, select SETUP [Ctrl+S] from Clock Menu.\n\nOr,\n\n" + kHintA);

  commands.StartCommand();
  // The flag falls with the 300th second and ends the game. The fall gives no notice of its own,
  // or the count below would be above 3.
  Run(300);  // White's five minutes
  ASSERT_FALSE(State().GameStarted);
  commands.TogglePause(true);
  ASSERT_EQ(messages.notices.size(), 3u);
  EXPECT_EQ(messages.notices[2].text,
            "To continue, first RESET [Ctrl+R] the clock from Clock Menu.\n\n"
            "Then to begin a new game, \n\n" +
                kHintA);

  commands.StartCommand();  // after a finished game: reset, then White's clock runs
  EXPECT_TRUE(State().GameStarted);
  EXPECT_TRUE(State().WhiteToMove);
  EXPECT_EQ(State().ClockValue[Player::White], 300);
  EXPECT_EQ(messages.notices.size(), 3u) << "Start after a flag fall resets silently";
}

TEST_F(ClockCommandsTest, APauseAfterTheLastSecondRanOutFindsTheFlagDown) {
  // Five seconds each, so that a single jump of the clock passes the end.
  setup.tc.FirstPeriodTime = {5, 5};
  Load();
  commands.StartCommand();
  clock.now += 5010ms;  // the event of the last second has not come yet
  // The pause charges the 5.01 seconds first and finds White's time used up, so the flag falls and
  // no pause begins.
  commands.PauseButtonClick(Player::White);
  EXPECT_FALSE(State().Paused);
  EXPECT_EQ(Face().PauseMenuCaption, "Pause");
  EXPECT_FALSE(Face().BlinkTimerEnabled);
  EXPECT_TRUE(Face().FlagDownImage[Player::White]);
  EXPECT_EQ(State().TimerId, 1);
  commands.TogglePause(true);
  EXPECT_EQ(State().TimerId, 1) << "nothing to resume";
}

TEST_F(ClockCommandsTest, AResetEndsALoadedGame) {
  Load();
  // Marks both sides as loaded by hand, which spares the test a saved game.
  engine.State().LoadedGame = {true, true};
  commands.ResetClock();
  EXPECT_EQ(State().LoadedGame, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_EQ(Face().PushButtons, (ByPlayer<PushButton>{PushButton::Half, PushButton::Half}));
  commands.StartCommand();
  EXPECT_FALSE(State().SecondPeriodDue[Player::Black]) << "no second period for the first press";
}

TEST_F(ClockCommandsTest, ResetWhileRunningStopsWithoutMessageOrBlink) {
  Load();
  commands.StartCommand();
  Run(10);
  commands.ResetClock();
  EXPECT_TRUE(messages.notices.empty());
  EXPECT_FALSE(State().Paused);
  EXPECT_EQ(Face().PauseMenuCaption, "Pause");
  EXPECT_FALSE(Face().BlinkTimerEnabled);
  EXPECT_FALSE(State().GameStarted);
  EXPECT_EQ(State().TimerId, 1);
  EXPECT_EQ(Face().TimeLabel[Player::White], "00:05:00");
  EXPECT_EQ(Face().ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, true}));
  // One reload comes from Load and one from the reset.
  EXPECT_EQ(setup.reloads, 2);
}

// The reset stops the clock first: a last second that ran out before it
// drops the flag into the old game, and the new one starts empty.
TEST_F(ClockCommandsTest, AResetAsTheLastSecondRunsOutLeavesTheListsAndTheMovetextEmpty) {
  Load();
  // Connected before the first press, so the lists are there for the whole game.
  SheetBeside sheet(engine);
  commands.StartCommand();
  Run(1);
  // Gives the old game a move to record; in a game without one, the empty movetext below would
  // prove little.
  sheet.Moves().Pending.Text = "1. e4 ";
  commands.ClockButtonClick(Player::White);
  // One second more than Black's 300, so the reset is the first to notice that his time is over.
  clock.now += 301s;  // Black's five minutes are over; the timer's event is still to come
  commands.ResetClock();
  EXPECT_EQ(sheet.white.ListCount(), 0);
  EXPECT_EQ(sheet.black.ListCount(), 0);
  EXPECT_EQ(sheet.Moves().Recorded, "");
  EXPECT_FALSE(State().GameStarted);
  EXPECT_EQ(Face().TimeLabel[Player::Black], "00:05:00");
}

TEST_F(ClockCommandsTest, FlagClickAsksDuringAGameAndCancelChangesNothing) {
  Load();
  commands.ResetWithConfirmation();
  // Load counted 1 and the reset 2. The refused question below keeps it at 2, and the accepted one
  // makes it 3.
  EXPECT_EQ(setup.reloads, 2) << "before the first press it resets at once";

  commands.StartCommand();
  Run(5);
  // The fake now answers the question with a refusal.
  messages.confirmAnswer = false;
  commands.ResetWithConfirmation();
  EXPECT_EQ(messages.confirms, 1);
  EXPECT_EQ(messages.lastConfirm.text,
            "This will Reset the clock. Do you want to continue anyway?");
  EXPECT_EQ(messages.lastConfirm.title, "Reset Clock");
  EXPECT_TRUE(State().GameStarted);
  EXPECT_EQ(State().ClockValue[Player::White], 295);
  EXPECT_EQ(setup.reloads, 2);

  messages.confirmAnswer = true;
  commands.ResetWithConfirmation();
  EXPECT_FALSE(State().GameStarted);
  EXPECT_EQ(setup.reloads, 3);
}

TEST_F(ClockCommandsTest, StartAfterLoadingAGameDoesNotReset) {
  Load();
  commands.StartCommand();
  Run(2);
  commands.TogglePause(false);
  // With this mark the paused game counts as a loaded one, which Start must carry on.
  engine.State().LoadedGame = {true, true};
  const int reloads = setup.reloads;
  // A reset here would fetch the setup again and raise the count, as Start does after a flag fall.
  commands.StartCommand();
  EXPECT_EQ(setup.reloads, reloads);
}

TEST_F(ClockCommandsTest, ThePushButtonPictureIsClickableOnlyWhenUp) {
  Load();
  // Before the first press the button is half way, which does not count as up.
  EXPECT_FALSE(commands.ButtonImageClickable(Player::White));
  commands.StartCommand();  // Black's press: White's button up
  EXPECT_TRUE(commands.ButtonImageClickable(Player::White));
  EXPECT_FALSE(commands.ButtonImageClickable(Player::Black));
  // A click on the lowered button is ignored, so the turn stays with White; his own raised button
  // then passes it on.
  commands.ButtonImageClick(Player::Black);
  EXPECT_TRUE(State().WhiteToMove);
  commands.ButtonImageClick(Player::White);
  EXPECT_FALSE(State().WhiteToMove);
}

TEST_F(ClockCommandsTest, PointerIsKeptOverTheClockButTheMenuBarStaysReachable) {
  struct Case {
    double x, y;
    bool recentre;
  };
  // The client area: the clock panel leaves strips at the left, right and bottom.
  const double w = 9015, h = 3615;
  // In an area 9015 wide and 3615 high, x 50 and 8950 lie in the side strips and y 3550 in the
  // bottom one. The top is left free for the menu bar at x 4000, but not near its two ends, at 150
  // and 8900.
  const Case cases[] = {{50, 2000, true},    {8950, 2000, true}, {4000, 3550, true},
                        {4000, 50, false},   {150, 50, true},    {8900, 50, true},
                        {4000, 2000, false}, {300, 2000, false}, {4000, 3400, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(commands.ShouldRecentrePointer(c.x, c.y, w, h), c.recentre) << c.x << "," << c.y;
  }
  // The same point in the left strip was recentred above; the sheet alone makes the difference.
  SheetBeside sheet(engine);
  EXPECT_FALSE(commands.ShouldRecentrePointer(50, 2000, w, h)) << "free with the score sheet";
}

TEST_F(ClockCommandsTest, LayoutCentresThePairOrTheClockAlone) {
  // The screen is 14400 by 10800, the clock 9135 by 4275 and the sheet 9135 by 3600. Centred, the
  // clock's left is 2632.5; the pair is 7875 high, so its top is 1462.5 and the sheet starts at
  // 5737.5.
  LayoutInput in{14400, 10800, 9135, 4275, 9135, 3600, true, false};
  engine.Options().OpenScoreSheet = true;
  LayoutPlan plan = commands.PlanLayout(in);
  EXPECT_DOUBLE_EQ(plan.clockLeft, (14400 - 9135) / 2.0);
  EXPECT_DOUBLE_EQ(plan.clockTop, (10800 - (4275 + 3600)) / 2.0);
  EXPECT_DOUBLE_EQ(plan.sheetTop, plan.clockTop + 4275);
  EXPECT_TRUE(plan.showSheet);

  // The skip holds for one plan: PlanLayout uses it up, so asking again afterwards finds nothing
  // pending.
  commands.SkipScoreSheetOnce();
  EXPECT_TRUE(commands.ScoreSheetSkipPending());
  plan = commands.PlanLayout(in);
  EXPECT_FALSE(plan.showSheet);
  EXPECT_FALSE(plan.moveClockTop);
  EXPECT_FALSE(commands.ScoreSheetSkipPending());

  // With the option off but the sheet still visible, the plan unloads it and centres the clock
  // alone, at a top of 3262.5.
  engine.Options().OpenScoreSheet = false;
  in.sheetVisible = true;
  plan = commands.PlanLayout(in);
  EXPECT_DOUBLE_EQ(plan.clockTop, (10800 - 4275) / 2.0);
  EXPECT_TRUE(plan.unloadSheet);

  // The clock left alone by an unload stands where a layout without the
  // sheet puts it.
  const LayoutPlan alone = PlanClockAlone(in);
  EXPECT_DOUBLE_EQ(alone.clockLeft, plan.clockLeft);
  EXPECT_DOUBLE_EQ(alone.clockTop, plan.clockTop);
  EXPECT_TRUE(alone.moveClockTop);
  EXPECT_FALSE(alone.showSheet || alone.placeSheet || alone.unloadSheet);
}

TEST_F(ClockCommandsTest, TheWindowsLoadLeavesTheKeysWithBlacksClockButton) {
  Load();
  commands.StartCommand();
  // Moves the focus away from the clock buttons, so that Load has something to bring back.
  commands.PauseButtonClick(Player::White);
  ASSERT_EQ(Face().Focus, FocusControl::PauseButton);
  // Focus and FocusPlayer look the same when a request names the control that already has the
  // focus; this count rises all the same.
  const unsigned requests = Face().FocusRequests;
  Load();
  EXPECT_EQ(Face().Focus, FocusControl::ClockButton);
  EXPECT_EQ(Face().FocusPlayer, Player::Black);
  EXPECT_GT(Face().FocusRequests, requests) << "asked again even when already there";
}

TEST_F(ClockCommandsTest, OnlyALowerCasePOnAButtonPauses) {
  struct Case {
    FaceButton button;
    std::string text;
    bool taken;
  };
  for (const Case& c : {Case{FaceButton::Clock, "p", true}, Case{FaceButton::Pause, "p", true},
                        Case{FaceButton::Clock, "P", false}, Case{FaceButton::Pause, "P", false},
                        Case{FaceButton::Clock, " ", false}, Case{FaceButton::Pause, "", false}}) {
    SCOPED_TRACE(c.text);
    Load();
    commands.StartCommand();
    ASSERT_GT(State().TimerId, 1);
    // The return value says whether the key was used up, and only a key that was may pause.
    EXPECT_EQ(commands.KeyOnButton(c.button, c.text), c.taken);
    EXPECT_EQ(State().Paused, c.taken);
    // Ends the pause or the running game before the next round loads and starts again.
    commands.ResetClock();
  }
}

TEST_F(ClockCommandsTest, ShutdownClosesTheWindowsFirstThenStopsTheClockUncharged) {
  Load();
  // Black's press and two seconds leave White 298, the value the shutdown must not change.
  engine.PressClock(Player::Black);  // White's clock runs
  Run(2);
  const int32_t left = State().ClockValue[Player::White];
  bool runningAtClose = false;
  // Samples the engine while the windows are closing, which cannot be told from the state after
  // Shutdown.
  windows.onShutdown = [&] { runningAtClose = State().ClockRunning && State().TimerId > 1; };
  // Drops the layout request of the load; the sounds of the press go in the next line, so both
  // lists hold only what Shutdown causes.
  windows.calls.clear();
  sound.played.clear();
  // Just short of a full second.
  clock.now += 999ms;
  commands.Shutdown();
  EXPECT_EQ(windows.calls, std::vector<std::string>{"shutdown"});
  EXPECT_TRUE(runningAtClose) << "the windows close while the clock still stands as it was";
  EXPECT_FALSE(State().ClockRunning);
  EXPECT_LE(State().TimerId, 1);
  EXPECT_EQ(State().ClockValue[Player::White], left)
      << "the part of a second at the close is not charged";
  EXPECT_TRUE(messages.warnings.empty());
  EXPECT_TRUE(sound.played.empty());

  commands.Shutdown();  // a second close event
  // Still one entry: the second call does not close the windows again.
  EXPECT_EQ(windows.calls, std::vector<std::string>{"shutdown"});
}

TEST_F(ClockCommandsTest, CloseAsksOnlyWhenTheListsHoldRows) {
  Load();
  SheetBeside sheet(engine);
  // Both lists are empty, so the sheet is unloaded without a question.
  commands.CloseScoreSheetCommand();
  EXPECT_EQ(messages.confirms, 0);
  EXPECT_EQ(windows.calls.back(), "unload");

  // One row in one list is enough to be asked, and the refusal then keeps the sheet open.
  sheet.white.Append("1. e2-e4");
  messages.confirmAnswer = false;
  windows.calls.clear();
  commands.CloseScoreSheetCommand();
  EXPECT_EQ(messages.lastConfirm.text,
            "Closing SCORIX will reset board position and written moves. Do you want to "
            "continue?");
  EXPECT_EQ(messages.lastConfirm.title, "Close Scorix Query");
  EXPECT_TRUE(windows.calls.empty());
}

TEST_F(ClockCommandsTest, SetupAndLoadCommandsLayOutAndRefocus) {
  Load();
  windows.calls.clear();
  commands.SetupCommand();
  // The dialog comes first, so the layout that follows sees the options as the dialog left them.
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"setup", "layout"}));
  EXPECT_EQ(Face().Focus, FocusControl::ClockButton);
  EXPECT_EQ(Face().FocusPlayer, Player::Black);
}

TEST_F(ClockCommandsTest, SetupIsShutWhileTheClockRunsAndDuringAPause) {
  Load();
  engine.PressClock(Player::Black);
  EXPECT_FALSE(Face().SetupMenuEnabled);
  windows.calls.clear();
  commands.SetupCommand();  // the shortcut of a disabled item never gets here
  EXPECT_TRUE(windows.calls.empty());
  // The first click pauses and the second resumes. Setup stays shut through both, and only the
  // reset opens it again.
  commands.PauseButtonClick(Player::White);
  EXPECT_FALSE(Face().SetupMenuEnabled);
  commands.PauseButtonClick(Player::White);
  EXPECT_GT(State().TimerId, 1);
  EXPECT_FALSE(Face().SetupMenuEnabled);
  commands.ResetClock();
  EXPECT_TRUE(Face().SetupMenuEnabled);
}

}  // namespace
}  // namespace kronopax::clock
