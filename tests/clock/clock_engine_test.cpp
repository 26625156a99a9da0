// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_fakes.h"
#include "sheet_beside.h"

namespace kronopax::clock {
namespace {

using testing::FakeClock;
using testing::FakeMessages;
using testing::FakeSound;
using testing::FakeTimer;
using testing::SheetBeside;

// Result rows such as "0-1" are expected behind these ten spaces, where a move row has its number.
const std::string kPad10(10, ' ');

// Runs the engine against a hand-moved clock and a timer that fires when the test says so, so no
// test waits for real time. A score sheet is attached to the same engine, so a press also shows
// its effect on the move lists and the movetext. Tests set a time control with Agree, make the
// first press as Black, which starts White's clock, then let time pass with Seconds or by moving
// the clock and firing the timer by hand.
class ClockEngineTest : public ::testing::Test {
 protected:
  ClockEngineTest() {
    // The refused timer test expects exactly this text and title in the warning.
    engine.Texts().MessageTexts[texts::MessageText::TimerNotCreated] = "Timer can not be created.";
    engine.Texts().MessageTitles[texts::MessageTitle::Timer] = "Timer";
  }

  // Gives both players the same terms. It leaves the clock values alone: the first press of a new
  // game copies the first period into them.
  void Agree(int32_t type, bool countDown, int32_t first, int32_t second = 0, int32_t bonus = 0,
             int32_t moves = 40) {
    auto& tc = engine.Tc();
    tc.ClockType = type;
    tc.CountDown = countDown;
    tc.FirstPeriodTime = {first, first};
    tc.SecondPeriodTime = {second, second};
    tc.BonusTime = {bonus, bonus};
    tc.MovesFirstPeriod = moves;
    // The second period is on just for the two types that count moves towards it. For the others a
    // second time would be stored but not enabled.
    tc.SecondPeriodEnabled = type == kPerMoves || type == kFischer;
  }

  // The side whose clock runs ends his move (Black before the first press).
  void Press() { engine.PressClock(engine.RunningPlayer()); }

  // n timer events, each on the running player's next whole second.
  void Seconds(int n) {
    // ASSERT_TRUE returns from this helper alone, so after a failure the calling test still runs
    // on with fewer seconds charged than it asked for.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(timer.FireAtDeadline()) << "event " << i;
  }

  // A fallen flag shows in three places at once: the timer id is 1 (stopped, where 0 means no
  // timer has been made yet), the game no longer counts as started, and the two flag pictures have
  // changed places.
  bool Flagged(Player p) const {
    return engine.State().TimerId == 1 && !engine.State().GameStarted &&
           engine.Face().FlagDownImage[p] && !engine.Face().FlagUpImage[p];
  }

  const ClockState& S() const { return engine.State(); }
  const ClockFace& F() const { return engine.Face(); }
  scoresheet::Movetext& M() { return sheet.Moves(); }

  // Members are built in this order, and the later ones hold on to the earlier ones: the timer
  // reads the clock, the engine uses all four fakes, and the sheet attaches to the engine.
  // Reordering them would hand out objects that are not built yet.
  FakeClock clock;
  FakeTimer timer{clock};
  FakeSound sound;
  FakeMessages messages;
  ClockEngine engine{{sound, messages, timer, clock}};
  SheetBeside sheet{engine};
};

// ---------------------------------------------------------------- FormatClock

TEST_F(ClockEngineTest, FormatClockIsTwoDigitHoursMinutesSeconds) {
  // 3909 s is 1 h (3600) + 5 min (300) + 9 s. The 90000 case shows that hours run past 24 instead
  // of wrapping to a new day.
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {{0, "00:00:00"},     {59, "00:00:59"},   {3599, "00:59:59"},  {3600, "01:00:00"},
               {36000, "10:00:00"}, {3909, "01:05:09"}, {86399, "23:59:59"}, {90000, "25:00:00"}};
  for (const auto& c : cases) {
    engine.State().ClockValue[Player::Black] = c.seconds;
    EXPECT_EQ(engine.FormatClock(Player::Black), c.text) << c.seconds;
  }
}

// ------------------------------------------------------- the four clock types

TEST_F(ClockEngineTest, FourTypesCountingDownAndUp) {
  // Black starts the clock, White runs 10 s and presses, Black runs 4 s.
  const struct {
    const char* name;
    int32_t type;
    bool countDown;
    int32_t bonus;
    // Expected values after White's 10 s and Black's 4 s from 300. Fischer down gives White 300 -
    // 10 + 5 = 295, since his press earns the bonus. Hourglass down gives White 300 - 10 + 4 = 294
    // and Black 300 + 10 - 4 = 306. Counting up, the hourglass passes no time across and reads
    // like a per game clock.
    int32_t white, black;
  } cases[] = {
      {"per game, down", kPerGame, true, 0, 290, 296},
      {"per game, up", kPerGame, false, 0, 10, 4},
      {"per moves, down", kPerMoves, true, 0, 290, 296},
      {"per moves, up", kPerMoves, false, 0, 10, 4},
      {"fischer, down", kFischer, true, 5, 295, 296},
      {"fischer, up", kFischer, false, 5, 15, 4},
      {"hourglass, down", kHourglass, true, 0, 294, 306},
      {"hourglass, up", kHourglass, false, 0, 10, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A clock, timer and engine of its own for each case, so that no time or state carries over.
    // The sound and message fakes can be shared because this test doesn't look at them.
    FakeClock clk;
    FakeTimer tmr{clk};
    ClockEngine e{{sound, messages, tmr, clk}};
    auto& tc = e.Tc();
    tc.ClockType = c.type;
    tc.CountDown = c.countDown;
    tc.FirstPeriodTime = {300, 300};
    tc.SecondPeriodTime = {60, 60};
    tc.BonusTime = {c.bonus, c.bonus};
    tc.SecondPeriodEnabled = c.type == kPerMoves || c.type == kFischer;

    e.PressClock(Player::Black);
    for (int i = 0; i < 10; ++i) tmr.FireAtDeadline();
    e.PressClock(Player::White);
    for (int i = 0; i < 4; ++i) tmr.FireAtDeadline();

    EXPECT_EQ(e.State().ClockValue[Player::White], c.white);
    EXPECT_EQ(e.State().ClockValue[Player::Black], c.black);
    // Checked for both players, since a bonus or an hourglass second changes the value of one
    // whose clock isn't running at the end.
    for (const Player p : kPlayers) EXPECT_EQ(e.Face().TimeLabel[p], e.FormatClock(p)) << Index(p);
    EXPECT_EQ(e.Face().MoveNumberLabel[Player::White], "1.");
    EXPECT_EQ(e.Face().MoveNumberLabel[Player::Black], "1.");
  }
}

// ------------------------------------------------------------------ flag fall

TEST_F(ClockEngineTest, WhitesFlagFallsOnThe300thSecondAfterBlacksFirstPress) {
  Agree(kPerGame, true, 300);
  Press();
  // The values were 0 before the press. Starting a new game loads the first period for both
  // players, not just for the one whose clock starts.
  EXPECT_EQ(S().ClockValue, (kronopax::ByPlayer<int32_t>{300, 300}));
  EXPECT_TRUE(S().WhiteToMove);

  Seconds(299);
  EXPECT_EQ(S().ClockValue[Player::White], 1);
  EXPECT_EQ(F().TimeLabel[Player::White], "00:00:01");  // 00:00:00 is never a running value
  EXPECT_FALSE(Flagged(Player::White));
  // Drops the button sound of the first press, so that the comparison of sounds below sees the
  // flag sound alone.
  sound.played.clear();

  Seconds(1);
  EXPECT_TRUE(Flagged(Player::White));
  EXPECT_EQ(F().TimeLabel[Player::White], "00:00:00");
  EXPECT_EQ(S().ClockValue[Player::White], 0);
  EXPECT_FALSE(F().ClockButtonEnabled[Player::White]);
  EXPECT_FALSE(F().ClockButtonEnabled[Player::Black]);
  EXPECT_FALSE(F().PauseButtonEnabled[Player::White]);
  EXPECT_FALSE(S().ClockRunning);
  // The flag also resets the side to move, although it was White's clock that ran out.
  EXPECT_FALSE(S().WhiteToMove);
  EXPECT_TRUE(F().SetupMenuEnabled);
  EXPECT_EQ(F().MoveNumberLabel[Player::White], "1.");
  // Black's number is raised by White's press, which never came, so it still stands at 0.
  EXPECT_EQ(F().MoveNumberLabel[Player::Black], "0.");
  // The result goes into the list of the player who lost on time. White had no row for his first
  // move, so it becomes the first row there.
  EXPECT_EQ(sheet.white.Rows(), std::vector<std::string>{kPad10 + "0-1"});
  EXPECT_EQ(sheet.white.ListIndex(), 0);
  EXPECT_EQ(sheet.black.ListCount(), 0);
  EXPECT_EQ(sound.played, std::vector<std::string>{engine.Options().FlagSound});
  EXPECT_FALSE(timer.armed);
}

TEST_F(ClockEngineTest, BlacksFlagReplacesHisUnfinishedRowWithWhitesWin) {
  Agree(kPerGame, true, 5);
  Press();
  M().Pending.Text = "1. e4 ";
  sheet.white.Append("1. e2-e4");
  Press();
  // Black's row exists but his move isn't finished until he presses. That is why the flag puts the
  // result in place of this row, while White's finished row stays.
  sheet.black.Append("1. e7-e5");  // entered on the board, clock not pressed yet
  // Opened so the test can see that the flag closes it. With the sheet hidden the panel stays
  // open, as a later test shows.
  sheet.OpenEditPanel();
  Seconds(5);
  EXPECT_TRUE(Flagged(Player::Black));
  EXPECT_FALSE(sheet.EditPanelOpen());
  EXPECT_EQ(sheet.black.Rows(), std::vector<std::string>{kPad10 + "1-0"});
  EXPECT_EQ(sheet.white.Rows(), std::vector<std::string>{"1. e2-e4"});
}

TEST_F(ClockEngineTest, CountingUpFlagFallsWhenElapsedPlusBonusPassesTheLimit) {
  const struct {
    int32_t bonus;
    // The flag falls when elapsed time plus bonus is greater than 300, not when it is equal. With
    // a bonus of 10, 290 + 10 = 300 still holds and 291 + 10 = 301 loses.
    int32_t lastSafe;
    const char* shown;
  } cases[] = {{0, 300, "00:05:00"}, {10, 290, "00:04:50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    FakeClock clk;
    FakeTimer tmr{clk};
    ClockEngine e{{sound, messages, tmr, clk}};
    e.Tc().CountDown = false;
    e.Tc().FirstPeriodTime = {300, 300};
    e.Tc().BonusTime = {c.bonus, c.bonus};
    e.PressClock(Player::Black);
    for (int i = 0; i < c.lastSafe; ++i) tmr.FireAtDeadline();
    EXPECT_EQ(e.State().TimerId, 7);
    EXPECT_EQ(e.State().ClockValue[Player::White], c.lastSafe);
    tmr.FireAtDeadline();
    EXPECT_EQ(e.State().TimerId, 1);
    EXPECT_EQ(e.State().ClockValue[Player::White], c.lastSafe + 1);  // counting up keeps the value
    // The label stays on the last second before the flag while the value has already moved one
    // further: 301 in the state, "00:05:00" on the display.
    EXPECT_EQ(e.Face().TimeLabel[Player::White], c.shown);
    EXPECT_TRUE(e.Face().FlagDownImage[Player::White]);
  }
}

// -------------------------------------------------------------- second period

TEST_F(ClockEngineTest, SecondPeriodAfterCompletingTheFirstPeriodsMoves) {
  // Each row runs exactly the 100 s of the first period. Counting down, the 100th second either
  // loads the second period, so the value jumps to 1800 without showing 0, or drops the flag.
  // Counting up, 100 s is still within the limit in both rows, and the decision comes one second
  // later.
  const struct {
    const char* name;
    int player;
    bool countDown;
    int32_t second;
    int movesCompleted;
    bool flagged;
    int32_t value;      // the player's clock value after running 100 s
    const char* label;  // and its display
  } cases[] = {
      {"white 40 done, down: 30 min take over", 0, true, 1800, 40, false, 1800, "00:30:00"},
      {"white still on move 40, down: loses", 0, true, 1800, 39, true, 0, "00:00:00"},
      {"black 40 done, down: 30 min take over", 1, true, 1800, 40, false, 1800, "00:30:00"},
      {"black still on move 40, down: loses", 1, true, 1800, 39, true, 0, "00:00:00"},
      {"second period 0 never entitles", 0, true, 0, 40, true, 0, "00:00:00"},
      {"white 40 done, up: the limit grows", 0, false, 1800, 40, false, 100, "00:01:40"},
      {"white on move 40, up: loses on 101", 0, false, 1800, 39, false, 100, "00:01:40"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clk;
    FakeTimer tmr{clk};
    ClockEngine e{{sound, messages, tmr, clk}};
    auto& tc = e.Tc();
    tc.ClockType = kPerMoves;
    tc.CountDown = c.countDown;
    tc.FirstPeriodTime = {100, 100};
    tc.SecondPeriodTime = {c.second, c.second};
    tc.MovesFirstPeriod = 40;
    tc.SecondPeriodEnabled = true;
    // Presses without time until the player's clock runs on his next move.
    const int next = c.movesCompleted + 1;
    while (!(e.RunningPlayer() == PlayerAt(c.player) &&
             e.State().MoveNumbers[PlayerAt(c.player)] == next)) {
      e.PressClock(e.RunningPlayer());
    }
    // Due needs both the completed moves and a second period longer than 0. A length of 0 leaves
    // the player with the first period alone.
    EXPECT_EQ(e.State().SecondPeriodDue[PlayerAt(c.player)],
              c.movesCompleted == 40 && c.second > 0);

    for (int i = 0; i < 100; ++i) tmr.FireAtDeadline();
    EXPECT_EQ(e.State().TimerId == 1, c.flagged);
    EXPECT_EQ(e.State().ClockValue[PlayerAt(c.player)], c.value);
    EXPECT_EQ(e.Face().TimeLabel[PlayerAt(c.player)], c.label);
    if (!c.countDown) {
      // The 101st second passes the limit of 100: a grown limit holds, else the flag falls.
      tmr.FireAtDeadline();
      EXPECT_EQ(e.State().TimerId == 1, c.movesCompleted != 40);
      // Counting up has no value to reload, so the second period is added to the limit itself: 100
      // + 1800 = 1900. The time control is therefore changed during play, for this player.
      EXPECT_EQ(e.Tc().FirstPeriodTime[PlayerAt(c.player)], c.movesCompleted == 40 ? 1900 : 100);
    }
    // Holds in all rows: where it was due it has been used up by now, and in the others it was
    // never set.
    EXPECT_FALSE(e.State().SecondPeriodDue[PlayerAt(c.player)]);
  }
}

TEST_F(ClockEngineTest, PeriodBoundaryRepeatsEveryFirstPeriodPlusOneMoves) {
  // With 40 moves in the first period the mark comes up on move 41 and then every 41 moves: 41,
  // 82, 123.
  Agree(kPerMoves, true, 3600, 600, 0, 40);
  std::vector<int32_t> dueAt;
  while (S().MoveNumbers[Player::White] < 124) {
    Press();
    if (S().WhiteToMove && S().SecondPeriodDue[Player::White]) {
      dueAt.push_back(S().MoveNumbers[Player::White]);
      // No time passes in this test, so nothing uses up the mark. Left set, it would be recorded
      // again on every later move.
      engine.State().SecondPeriodDue[Player::White] = false;
    }
  }
  EXPECT_EQ(dueAt, (std::vector<int32_t>{41, 82, 123}));
}

TEST_F(ClockEngineTest, LoadedGameEntitlesAPlayerWhoseValueExceedsTheSecondPeriod) {
  // The move numbers below are far from move 41, so the mark can come from the loaded game alone.
  Agree(kPerMoves, true, 3600, 600);
  engine.State().GameStarted = true;
  engine.State().LoadedGame = {true, true};
  // White's 700 is above the second period of 600 and Black's 500 is not, so the two presses take
  // different branches.
  engine.State().ClockValue = {700, 500};
  engine.State().MoveNumbers = {5, 5};
  Press();  // Black's press starts White's clock
  EXPECT_TRUE(S().SecondPeriodDue[Player::White]);
  EXPECT_FALSE(S().LoadedGame[Player::White]);
  EXPECT_EQ(S().ClockValue[Player::White], 700);  // a started game keeps its values
  Press();
  EXPECT_FALSE(S().SecondPeriodDue[Player::Black]);
  // A value that doesn't exceed the second period leaves Black's loaded mark standing as well,
  // where White's was cleared as his clock started.
  EXPECT_TRUE(S().LoadedGame[Player::Black]);
}

// ------------------------------------------------------------------ hourglass

TEST_F(ClockEngineTest, HourglassMovesBothDisplaysOnTheSameSecond) {
  Agree(kHourglass, true, 300);
  Press();
  std::vector<std::pair<std::string, std::string>> shown;
  // The observer copies both labels on every notification. One with just one side changed would
  // show up as an extra or mismatched pair.
  const Subscription observing = engine.AddObserver(
      [&] { shown.emplace_back(F().TimeLabel[Player::White], F().TimeLabel[Player::Black]); });
  Seconds(10);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[0], std::make_pair(std::string("00:04:59"), std::string("00:05:01")));
  EXPECT_EQ(shown[9], std::make_pair(std::string("00:04:50"), std::string("00:05:10")));
  // What White loses Black gains, so the sum stays 600.
  EXPECT_EQ(S().ClockValue, (kronopax::ByPlayer<int32_t>{290, 310}));
}

// --------------------------------------------------------------------- bonus

TEST_F(ClockEngineTest, FischerBonusOnlyForPressesWhileTheClockRuns) {
  Agree(kFischer, true, 300, 0, 10);
  // GameStarted is still false here, so this press loads the first period and earns Black nothing.
  Press();  // starts the clock: no bonus
  EXPECT_EQ(S().ClockValue, (kronopax::ByPlayer<int32_t>{300, 300}));
  Press();  // White, at once
  EXPECT_EQ(S().ClockValue[Player::White], 310);
  EXPECT_EQ(F().TimeLabel[Player::White], "00:05:10");

  // A press on a stopped clock of a started game restarts it without a bonus.
  engine.AccountRunningTime();
  engine.StopClockTimer();
  Press();
  // Black's clock was the one stopped, so he is the one to press. On a running clock the same
  // press would have given him 310.
  EXPECT_EQ(S().ClockValue[Player::Black], 300);
  EXPECT_GT(S().TimerId, 1);
}

// ----------------------------------------------------------------- invariant

TEST_F(ClockEngineTest, PressesAndTicksNeedConsistentMoveNumbers) {
  // White moves first, so his number is either equal to Black's or one ahead. (2, 1) has a
  // difference of 1 and passes; (3, 1) and (2, 0) differ by 2, and (0, 1) and (5, 7) have Black
  // ahead.
  const struct {
    int32_t white, black;
    bool accepted;
  } cases[] = {{0, 0, true},  {1, 0, true},  {1, 1, true},  {2, 1, true},
               {3, 1, false}, {0, 1, false}, {2, 0, false}, {5, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.white) + "," + std::to_string(c.black));
    FakeClock clk;
    FakeTimer tmr{clk};
    // A sound fake per case, because the list of played sounds is compared as a whole.
    FakeSound snd;
    ClockEngine e{{snd, messages, tmr, clk}};
    e.Tc().FirstPeriodTime = {300, 300};
    e.State().MoveNumbers = {c.white, c.black};
    e.PressClock(Player::Black);
    // The button sounds even when the press is refused, so the sound comes before the check of the
    // numbers.
    EXPECT_EQ(snd.played, std::vector<std::string>{e.Options().ButtonSound});
    EXPECT_EQ(e.State().WhiteToMove, c.accepted);
    EXPECT_EQ(e.State().TimerId > 1, c.accepted);

    // A running clock whose numbers break the rule charges nothing.
    e.State().WhiteToMove = true;
    e.State().ClockValue = {100, 100};
    // An id above 1 is what marks the clock as running; the timer itself doesn't take part in this
    // half.
    e.State().TimerId = 9;
    // Set again because an accepted press has raised White's number in the meantime.
    e.State().MoveNumbers = {c.white, c.black};
    e.ChargeSecond();
    EXPECT_EQ(e.State().ClockValue[Player::White], c.accepted ? 99 : 100);
  }
}

// -------------------------------------------------------- move list, movetext

TEST_F(ClockEngineTest, PressesWithoutMovesLeavePlaceholderRows) {
  Agree(kPerGame, true, 300);
  Press();
  for (int i = 0; i < 3; ++i) {
    Press();  // White
    Press();  // Black
  }
  EXPECT_EQ(sheet.white.Rows(), (std::vector<std::string>{"1. ?\?-??", "2. ?\?-??", "3. ?\?-??"}));
  // The index counts from 0, so 2 selects the newest of the three rows.
  EXPECT_EQ(sheet.white.ListIndex(), 2);
  EXPECT_EQ(sheet.black.Rows().back(), "3. ?\?-??");
}

TEST_F(ClockEngineTest, HiddenOrMissingScoreSheetIsLeftAlone) {
  Agree(kPerGame, true, 2);
  sheet.white.Append("1. e2-e4");
  sheet.OpenEditPanel();
  // From here neither presses nor the flag may touch the lists or the panel, though the clock
  // itself goes on as usual.
  sheet.model.SetVisible(false);
  Press();
  Press();
  EXPECT_EQ(sheet.white.ListCount(), 1);
  Seconds(2);  // Black's flag
  EXPECT_EQ(sheet.black.ListCount(), 0);
  EXPECT_TRUE(sheet.EditPanelOpen());

  // A clock without any record keeps time alone.
  ClockEngine alone{{sound, messages, timer, clock}};
  // Same terms but no sheet attached. Move numbers must advance without a record, and pressing
  // must not create one.
  alone.Tc() = engine.Tc();
  alone.PressClock(Player::Black);
  alone.PressClock(Player::White);
  EXPECT_EQ(alone.State().MoveNumbers, (kronopax::ByPlayer<int32_t>{1, 1}));
  EXPECT_EQ(alone.Record(), nullptr);
}

TEST_F(ClockEngineTest, PadListsFillsBothListsToTheMoveNumbers) {
  sheet.white.Append("1. e2-e4");
  // Numbers are set directly, as if the game had moved on without entries. Each list is filled to
  // its own player's number, rows already there are kept, and the last row is selected.
  engine.State().MoveNumbers = {3, 2};
  sheet.model.PadLists();
  EXPECT_EQ(sheet.white.Rows(), (std::vector<std::string>{"1. e2-e4", "2. ?\?-??", "3. ?\?-??"}));
  EXPECT_EQ(sheet.black.Rows(), (std::vector<std::string>{"1. ?\?-??", "2. ?\?-??"}));
  EXPECT_EQ(sheet.white.ListIndex(), 2);
  EXPECT_EQ(sheet.black.ListIndex(), 1);
}

TEST_F(ClockEngineTest, MovetextAfterPressesWithoutMoves) {
  // The same with the score sheet beside the clock and with the game's
  // record alone, as while the sheet's window was never built.
  Agree(kPerGame, true, 300);
  FakeClock aloneClock;
  FakeTimer aloneTimer{aloneClock};
  ClockEngine recordOnly{{sound, messages, aloneTimer, aloneClock}};
  // The second engine gets the same terms, so the two cases differ in the sheet alone.
  recordOnly.Tc() = engine.Tc();
  const struct {
    const char* name;
    ClockEngine& engine;
    scoresheet::Movetext& moves;
  } cases[] = {{"with the sheet", engine, M()},
               {"record alone", recordOnly, scoresheet::GameRecord::Of(recordOnly).Moves()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto press = [&] { c.engine.PressClock(c.engine.RunningPlayer()); };
    // Text from before, to show that presses append and don't start over.
    c.moves.Recorded = "[prev] ";
    press();  // Black starts the clock: nothing to record yet
    EXPECT_EQ(c.moves.Recorded, "[prev] ");
    // Starting the clock counts as no move, so this stays true until the presses that follow.
    EXPECT_TRUE(c.moves.Complete);
    press();  // White
    press();  // Black
    EXPECT_EQ(c.moves.Recorded, "[prev] 1. ?? ?? ");
    EXPECT_FALSE(c.moves.Complete);
  }
}

TEST_F(ClockEngineTest, RecordedMoveTextIsCommittedByThePress) {
  Agree(kPerGame, true, 300);
  Press();
  // The move waits here from its entry until the player presses. The press appends the text to the
  // record and empties it, so that it can't be recorded twice.
  M().Pending = {"1. e4 ", "1", ". ", "", "", ""};
  Press();
  EXPECT_EQ(M().Recorded, "1. e4 ");
  EXPECT_EQ(M().Pending.Text, "");
  EXPECT_TRUE(M().Complete);
}

// ------------------------------------------------------ buttons and pictures

TEST_F(ClockEngineTest, PressMovesButtonsFocusAndPushButtonPictures) {
  Agree(kPerGame, true, 300);
  Press();  // Black
  // The side whose clock runs has his button up, ready to press, and the one who just pressed has
  // his down. Enabled buttons and focus follow the same side.
  EXPECT_EQ(F().PushButtons, (ByPlayer<PushButton>{PushButton::Up, PushButton::Down}));
  EXPECT_EQ(F().ClockButtonEnabled, (kronopax::ByPlayer<bool>{true, false}));
  EXPECT_EQ(F().PauseButtonEnabled, (kronopax::ByPlayer<bool>{true, false}));
  EXPECT_EQ(F().Focus, FocusControl::ClockButton);
  EXPECT_EQ(F().FocusPlayer, Player::White);
  EXPECT_EQ(F().FlagUpImage, (kronopax::ByPlayer<bool>{true, true}));
  EXPECT_EQ(F().FlagDownImage, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_FALSE(F().SetupMenuEnabled);
  EXPECT_TRUE(S().ClockRunning);
  EXPECT_TRUE(S().GameStarted);
  Press();  // White
  EXPECT_EQ(F().PushButtons, (ByPlayer<PushButton>{PushButton::Down, PushButton::Up}));
  EXPECT_EQ(F().ClockButtonEnabled, (kronopax::ByPlayer<bool>{false, true}));
  EXPECT_EQ(F().FocusPlayer, Player::Black);
}

// ------------------------------------------------------ measured time (mend)

TEST_F(ClockEngineTest, BlockedThreadIsMadeUpInOneEvent) {
  Agree(kPerGame, true, 300);
  Press();
  // A fresh second is armed in full. The 10.4 s below then pass without any event.
  ASSERT_EQ(timer.arms.back(), 1000);
  clock.now += 10'400ms;  // a modal box held the thread
  std::vector<std::string> shown;
  const Subscription observing =
      engine.AddObserver([&] { shown.push_back(F().TimeLabel[Player::White]); });
  timer.Fire();
  // All ten whole seconds are charged by one event. The remaining 400 ms are kept as pending, and
  // the timer is armed for the 600 ms missing to the next second.
  EXPECT_EQ(S().ClockValue[Player::White], 290);
  EXPECT_EQ(S().Pending[Player::White], 400ms);
  EXPECT_EQ(timer.arms.back(), 600);
  // Observers hear of it once, with the final time, not once per second made up.
  EXPECT_EQ(shown, std::vector<std::string>{"00:04:50"});
}

TEST_F(ClockEngineTest, CatchUpStopsAtTheFlag) {
  Agree(kHourglass, true, 5);
  Press();
  clock.now += 8'000ms;
  timer.Fire();
  EXPECT_TRUE(Flagged(Player::White));
  // White's fifth second is his flag and isn't passed on, so Black gets 5 + 4 = 9. The 3 s beyond
  // the flag are dropped and don't stay in pending.
  EXPECT_EQ(S().ClockValue, (ByPlayer<int32_t>{0, 9}));  // Black gained 4, not 8
  EXPECT_EQ(S().Pending[Player::White], 0ms);
}

TEST_F(ClockEngineTest, ShortMovesChargeOnlyWhatTheyUsed) {
  Agree(kPerGame, true, 300);
  Press();
  clock.now += 10ms;
  Press();  // White moved in 10 ms
  // Whole seconds alone come off the value. The 10 ms wait in White's pending until his later
  // moves fill up a second.
  EXPECT_EQ(S().ClockValue[Player::White], 300);
  EXPECT_EQ(S().Pending[Player::White], 10ms);
  EXPECT_EQ(timer.arms.back(), 1000);  // Black starts a fresh second

  clock.now += 1'250ms;
  timer.Fire();  // late by 250 ms
  EXPECT_EQ(S().ClockValue[Player::Black], 299);
  clock.now += 100ms;
  Press();  // Black: 1350 ms in all
  // 1250 ms took one second and left 250 ms, and the press adds the 100 ms since that event.
  EXPECT_EQ(S().Pending[Player::Black], 350ms);
  EXPECT_EQ(timer.arms.back(), 990);  // White goes on from his 10 ms

  // White presses first and last in this loop, so he has 50 of the 99 moves: 10 + 500 = 510 ms.
  // Black has 49: 350 + 490 = 840 ms.
  for (int i = 0; i < 99; ++i) {
    clock.now += 10ms;
    Press();
  }
  // 51 moves of 10 ms each for White: half a second, still nothing charged.
  EXPECT_EQ(S().ClockValue[Player::White], 300);
  EXPECT_EQ(S().Pending[Player::White], 510ms);
  EXPECT_EQ(S().ClockValue[Player::Black], 299);
  EXPECT_EQ(S().Pending[Player::Black], 840ms);
  clock.now += 160ms;
  // 840 + 160 = 1000 ms: a second completed at a press is charged there, without a timer event.
  Press();  // Black's 160 ms more complete his second
  EXPECT_EQ(S().ClockValue[Player::Black], 298);
  EXPECT_EQ(S().Pending[Player::Black], 0ms);
}

TEST_F(ClockEngineTest, PressAfterTheLastSecondRanOutIsTooLate) {
  Agree(kPerGame, true, 1);
  Press();
  clock.now += 1'500ms;  // the event is held back; White presses first
  const auto movetext = M().Recorded;
  // The press first books the time that ran. That finds White's single second used up, so the flag
  // falls and the move isn't counted, recorded or passed to Black.
  Press();
  EXPECT_TRUE(Flagged(Player::White));
  EXPECT_EQ(S().MoveNumbers, (kronopax::ByPlayer<int32_t>{1, 0}));
  EXPECT_EQ(M().Recorded, movetext);
  EXPECT_EQ(sheet.white.Rows(), std::vector<std::string>{kPad10 + "0-1"});
  EXPECT_EQ(sheet.black.ListCount(), 0);
  EXPECT_FALSE(F().ClockButtonEnabled[Player::Black]);
  timer.Fire();  // the late event finds the clock stopped
  EXPECT_EQ(S().TimerId, 1);
}

TEST_F(ClockEngineTest, PauseAndResumeKeepTheFraction) {
  Agree(kPerGame, true, 300);
  Press();
  Seconds(1);
  clock.now += 700ms;
  // Booked before the stop, so the 700 ms are in pending when the clock is started again.
  engine.AccountRunningTime();  // the pause
  engine.StopClockTimer();
  EXPECT_EQ(S().TimerId, 1);
  EXPECT_EQ(S().ClockValue[Player::White], 299);
  EXPECT_EQ(S().Pending[Player::White], 700ms);

  clock.now += 5'000ms;  // paused time is nobody's
  timer.Fire();          // an event queued before the pause
  ASSERT_TRUE(engine.StartClockTimer());
  // 1000 - 700 = 300 ms: neither the 5 s of the pause nor the stray event has changed the
  // fraction.
  EXPECT_EQ(timer.arms.back(), 300);
  Seconds(1);
  EXPECT_EQ(S().ClockValue[Player::White], 298);
  EXPECT_EQ(S().Pending[Player::White], 0ms);
}

TEST_F(ClockEngineTest, EarlyEventChargesNothingAndWaitsForTheRest) {
  Agree(kPerGame, true, 300);
  Press();
  clock.now += 998ms;
  timer.Fire();
  EXPECT_EQ(S().ClockValue[Player::White], 300);
  // 998 ms isn't a whole second, so nothing is charged and the timer is armed again for the
  // missing 2 ms.
  EXPECT_EQ(timer.arms.back(), 2);
  Seconds(1);
  EXPECT_EQ(S().ClockValue[Player::White], 299);
}

TEST_F(ClockEngineTest, ResetClearsTheKeptFractions) {
  Agree(kPerGame, true, 300);
  Press();
  clock.now += 400ms;
  Press();
  clock.now += 300ms;
  // Now both players hold a fraction, White 400 ms and Black 300 ms, so the reset has something to
  // clear on each side.
  engine.AccountRunningTime();
  engine.StopClockTimer();
  engine.ResetClockState();
  EXPECT_EQ(S().Pending, (ByPlayer<std::chrono::nanoseconds>{}));
  EXPECT_EQ(S().ClockValue, (ByPlayer<int32_t>{0, 0}));
  EXPECT_EQ(S().MoveNumbers, (ByPlayer<int32_t>{0, 0}));
  EXPECT_FALSE(S().GameStarted);
  EXPECT_FALSE(S().WhiteToMove);
  Press();
  // A leftover of White's 400 ms would have armed 600 here.
  EXPECT_EQ(timer.arms.back(), 1000);
}

// Presses at fractions of a millisecond: each player is charged what his clock
// ran, to the nanosecond; no fraction passes to the other at a press.
TEST_F(ClockEngineTest, FractionsOfAMillisecondStayWithTheirPlayer) {
  Agree(kPerGame, true, 3600);
  // Lets a stretch of time pass as it would in use: fires the events that fall due up to its end,
  // in order, then moves the clock to the end itself. Setting the clock there at once would hide
  // when the events come.
  const auto runFor = [&](Nanoseconds d) {
    const Nanoseconds end = clock.now + d;
    while (timer.armed && timer.deadline <= end) {
      const Player c = engine.RunningPlayer();
      const int32_t before = S().ClockValue[c];
      ASSERT_TRUE(timer.FireAtDeadline());
      // Each event comes at or just after a whole second of his, never before.
      EXPECT_EQ(S().ClockValue[c], before - 1);
    }
    clock.now = end;
  };
  // Total time used by a player: the whole seconds taken off his 3600 plus the fraction still
  // pending.
  const auto charged = [&](int p) {
    return std::chrono::seconds(3600 - S().ClockValue[PlayerAt(p)]) + S().Pending[PlayerAt(p)];
  };
  clock.now += 300us;  // the start itself falls inside a millisecond
  Press();             // Black starts White's clock
  for (int i = 0; i < 100; ++i) {
    runFor(1000600us);
    Press();
  }
  // 50 moves each of 1000.6 ms: 50.03 s, exact to the microsecond and below.
  EXPECT_EQ(charged(0), 50'030ms);
  EXPECT_EQ(charged(1), 50'030ms);
  // 50.03 s split into 50 charged seconds (3600 - 50 = 3550) and 30 ms pending.
  EXPECT_EQ(S().ClockValue, (ByPlayer<int32_t>{3550, 3550}));
  EXPECT_EQ(S().Pending, (ByPlayer<Nanoseconds>{30ms, 30ms}));
}

TEST_F(ClockEngineTest, TheTimerWaitsForTheWholeSecondAndTheRemainingTimeRoundsUp) {
  Agree(kPerGame, true, 12);
  Press();
  clock.now += 250'400us;
  Press();  // White keeps 250.4 ms; Black's clock runs
  clock.now += 100us;
  Press();  // ... and White's again, 749.6 ms from his next second
  EXPECT_EQ(timer.arms.back(), 750) << "rounded up, never before the second";
  EXPECT_EQ(engine.RemainingMs(Player::White), 11'750);  // 11749.6 ms, shown as at most that
  clock.now += 749'600us;
  // No event has come yet, so the charged value is still 12. The remaining time includes what has
  // run since the last booking, and is right between events too.
  EXPECT_EQ(engine.RemainingMs(Player::White), 11'000);
  ASSERT_TRUE(timer.FireAtDeadline());  // 0.4 ms past the second
  EXPECT_EQ(S().ClockValue[Player::White], 11);
  // The timer was armed for 750 ms where 749.6 were missing, so the event comes 0.4 ms late, and
  // that excess counts towards the next second.
  EXPECT_EQ(S().Pending[Player::White], 400us);
  EXPECT_EQ(timer.arms.back(), 1000);  // 999.6 ms, rounded up
}

// -------------------------------------------------------------- the timer

TEST_F(ClockEngineTest, ARefusedTimerLeavesThePressUndone) {
  Agree(kPerGame, true, 300);
  sheet.white.Append("1. e2-e4");
  M().Pending.Text = "1. e4 ";
  // Full copies of state, face and movetext: a refused timer must leave no trace in any of them,
  // including the waiting move text and the move numbers.
  const ClockState stateBefore = S();
  const ClockFace faceBefore = F();
  const scoresheet::Movetext movesBefore = M();
  timer.failCreate = true;
  Press();
  ASSERT_EQ(messages.warnings.size(), 1u);
  EXPECT_EQ(messages.warnings[0].text, "Timer can not be created.");
  EXPECT_EQ(messages.warnings[0].title, "Timer");
  EXPECT_EQ(S(), stateBefore);
  EXPECT_EQ(F(), faceBefore);
  EXPECT_EQ(M(), movesBefore);
  // Nothing was armed, so no event can arrive for a clock that never started.
  EXPECT_TRUE(timer.arms.empty());

  // Once a timer works, the same press starts White's clock as ever.
  timer.failCreate = false;
  Press();
  EXPECT_TRUE(S().WhiteToMove);
  EXPECT_EQ(F().ClockButtonEnabled, (kronopax::ByPlayer<bool>{true, false}));
  Seconds(2);
  EXPECT_EQ(S().ClockValue, (kronopax::ByPlayer<int32_t>{298, 300}));
  // The waiting text survived the refused press and is recorded by the one that worked.
  EXPECT_EQ(M().Recorded, "1. e4 ");
}

TEST_F(ClockEngineTest, TimerIdFollowsCreateAndDestroy) {
  EXPECT_EQ(S().TimerId, 0);
  ASSERT_TRUE(engine.StartClockTimer());
  EXPECT_EQ(S().TimerId, 7);
  // Set by hand so that the stop has something to clear.
  engine.State().ClockRunning = true;
  engine.StopClockTimer();
  EXPECT_EQ(S().TimerId, 1);
  EXPECT_FALSE(S().ClockRunning);
  EXPECT_EQ(timer.destroyedIds, std::vector<int32_t>{7});
}

// -------------------------------------------- the score sheet's game end check

TEST_F(ClockEngineTest, GameEndStopsTheTickAfterChargingItsTime) {
  Agree(kPerGame, true, 300);
  Press();
  clock.now += 1'500ms;
  // Ending the game books the running time first: 1500 ms make one second charged and 500 ms
  // pending. Without that the game couldn't go on from the right point below.
  engine.ApplyGameEnd();
  EXPECT_EQ(S().TimerId, 1);
  EXPECT_FALSE(S().ClockRunning);
  EXPECT_EQ(S().ClockValue[Player::White], 299);
  EXPECT_EQ(S().Pending[Player::White], 500ms);
  EXPECT_FALSE(F().ClockButtonEnabled[Player::White]);
  EXPECT_FALSE(F().PauseButtonEnabled[Player::White]);
  EXPECT_TRUE(F().SetupMenuEnabled);
  // Half is the resting position: no side's clock is running.
  EXPECT_EQ(F().PushButtons, (ByPlayer<PushButton>{PushButton::Half, PushButton::Half}));

  // Taking the result back lets the game go on from White's 500 ms.
  engine.ApplyGameContinues();
  EXPECT_GT(S().TimerId, 1);
  EXPECT_TRUE(S().ClockRunning);
  EXPECT_EQ(timer.arms.back(), 500);
  EXPECT_TRUE(F().ClockButtonEnabled[Player::White]);
  EXPECT_TRUE(F().PauseButtonEnabled[Player::White]);
  EXPECT_EQ(F().PushButtons, (ByPlayer<PushButton>{PushButton::Up, PushButton::Down}));
  EXPECT_EQ(F().FlagUpImage, (kronopax::ByPlayer<bool>{true, true}));
  EXPECT_EQ(F().FlagDownImage, (kronopax::ByPlayer<bool>{false, false}));
  EXPECT_FALSE(F().SetupMenuEnabled) << "the clock runs again";
}

TEST_F(ClockEngineTest, AClockRunningAtZeroFlagsAndNeverCountsBelowZero) {
  // However a running clock came to stand at 0 (a setup or a file that
  // zeroed it under the timer), its next second is its flag, not -1.
  for (const bool secondPeriodDue : {false, true}) {
    // Two ways to have no second period: one of 60 s that isn't due, or one that is due but lasts
    // 0 s. Both must end in the flag.
    Agree(kPerMoves, true, 300, secondPeriodDue ? 0 : 60);
    // The previous round ended with a fallen flag. The reset brings back a new game, so the press
    // starts White's clock again.
    engine.ResetClockState();
    Press();
    engine.State().ClockValue = {0, 0};
    engine.State().SecondPeriodDue = {secondPeriodDue, secondPeriodDue};
    Seconds(1);
    EXPECT_TRUE(Flagged(Player::White)) << secondPeriodDue;
    EXPECT_EQ(S().ClockValue[Player::White], 0) << secondPeriodDue;
    EXPECT_EQ(F().TimeLabel[Player::White], "00:00:00") << secondPeriodDue;
  }
  // With a second period to come, the zero gives way to it.
  Agree(kPerMoves, true, 300, 60);
  engine.ResetClockState();
  Press();
  engine.State().ClockValue = {0, 0};
  engine.State().SecondPeriodDue = {true, true};
  Seconds(1);
  // The second that meets the zero loads the new period in full, so the value is 60 and not 59.
  EXPECT_EQ(S().ClockValue[Player::White], 60);
  EXPECT_EQ(F().TimeLabel[Player::White], "00:01:00");
}

TEST_F(ClockEngineTest, TheMoveNumbersChangeAtThePress) {
  Agree(kPerGame, true, 300);
  Press();
  EXPECT_EQ(F().MoveNumberLabel[Player::White], "1.");
  EXPECT_EQ(F().MoveNumberLabel[Player::Black], "0.");
  // Less than a second, so the new numbers can't come from a timer event; the press itself has to
  // write them.
  clock.now += 300ms;  // well before White's first whole second
  Press();
  EXPECT_EQ(F().MoveNumberLabel[Player::Black], "1.");
  Press();
  EXPECT_EQ(F().MoveNumberLabel[Player::White], "2.");
}

TEST_F(ClockEngineTest, GameContinuesDoesNothingWhilePaused) {
  Agree(kPerGame, true, 300);
  Press();
  engine.AccountRunningTime();
  engine.StopClockTimer();
  engine.State().Paused = true;
  // Buttons are switched off by hand, so that the test would see them being switched on again.
  engine.Face().ClockButtonEnabled = {false, false};
  // Compared afterwards: a second timer made here would have raised the count, which the id alone
  // might not show.
  const int creates = timer.creates;
  engine.ApplyGameContinues();
  EXPECT_EQ(timer.creates, creates);
  EXPECT_EQ(S().TimerId, 1);
  EXPECT_FALSE(F().ClockButtonEnabled[Player::White]);
}

TEST_F(ClockEngineTest, GameContinuesLeavesARunningTickAlone) {
  Agree(kPerGame, true, 300);
  Press();
  const int creates = timer.creates;
  engine.ApplyGameContinues();
  EXPECT_EQ(timer.creates, creates);
  EXPECT_EQ(S().TimerId, 7);
}

// ------------------------------------------------------------------- blink

// ------------------------------------------------- long gaps in one step

// One engine charged n seconds at once, one charged second by second (up to
// its flag), from the same state: every field of both must agree.
struct Gap {
  const char* name;
  TimeControl tc;
  ByPlayer<int32_t> values;
  bool whiteToMove;
  ByPlayer<bool> due;
  int64_t seconds;
};

constexpr int64_t kDay = 86'400;

// An engine placed in the middle of a running game by setting its state directly, with fakes and a
// sheet of its own. Two of them built from the same Gap start out equal and share nothing, so any
// difference at the end comes from how they were charged.
class Charged {
 public:
  explicit Charged(const Gap& g) {
    engine.Tc() = g.tc;
    auto& s = engine.State();
    s.ClockValue = g.values;
    s.WhiteToMove = g.whiteToMove;
    s.SecondPeriodDue = g.due;
    // Keeps to the rule for move numbers, or no second would be charged: White to move is 12 to
    // 11, Black to move 12 to 12.
    s.MoveNumbers = {12, g.whiteToMove ? 11 : 12};
    s.GameStarted = true;
    // Any id above 1 counts as running, and the loop over single seconds relies on that to notice
    // the flag.
    s.TimerId = timer.Create();
    s.ClockRunning = true;
    // White's list reaches the current move 12, so a flag of his finds a row to deal with; Black's
    // list is left empty.
    for (int i = 1; i <= 12; ++i) sheet.white.Append(std::to_string(i) + ". a2-a3");
  }
  FakeClock clock;
  FakeTimer timer{clock};
  FakeSound sound;
  FakeMessages messages;
  ClockEngine engine{{sound, messages, timer, clock}};
  SheetBeside sheet{engine};
};

TEST(ChargeSeconds, ALongGapInOneStepEqualsChargingEachSecond) {
  // The values stand in the order in which Agree sets them: type, direction, first period, second
  // period, bonus, moves, second period enabled.
  const TimeControl perGame{kPerGame, true, {300, 300}, {0, 0}, {0, 0}, 40, false};
  const TimeControl perMoves{kPerMoves, true, {300, 300}, {1800, 1800}, {0, 0}, 40, true};
  const TimeControl noSecond{kPerMoves, true, {300, 300}, {0, 0}, {0, 0}, 40, true};
  const TimeControl hourglass{kHourglass, true, {300, 300}, {0, 0}, {0, 0}, 40, false};
  const TimeControl fischerUp{kFischer, false, {300, 300}, {600, 600}, {10, 10}, 40, true};
  const TimeControl perGameUp{kPerGame, false, {300, 300}, {0, 0}, {5, 5}, 40, false};
  const TimeControl bronstein{kBronstein, true, {300, 300}, {600, 600}, {5, 5}, 40, true};
  // The lengths sit around the turning points. 299 of 300 s holds and 250 of 250 s is the flag.
  // 300 + 1800 = 2100 s ends exactly with the second period. Counting up from 100 with a bonus of
  // 10, 189 s gives 299 and holds, while 191 s gives 301 and passes the limit of 300.
  const std::vector<Gap> gaps{
      {"two seconds", perGame, {300, 300}, true, {false, false}, 2},
      {"one second short of the flag", perGame, {300, 250}, true, {false, false}, 299},
      {"exactly to the flag", perGame, {300, 250}, false, {false, false}, 250},
      {"three days after the flag", perGame, {300, 250}, true, {false, false}, 3 * kDay},
      {"into the second period", perMoves, {60, 300}, true, {true, false}, 1000},
      {"second period once, then the flag", perMoves, {60, 300}, true, {true, false}, 2 * kDay},
      {"to the end of the second period", perMoves, {60, 300}, false, {false, true}, 2100},
      {"not due: the first zero is the flag", perMoves, {60, 300}, true, {false, true}, kDay},
      {"a second period of 0 s", noSecond, {60, 300}, true, {true, false}, kDay},
      {"hourglass short of the flag", hourglass, {300, 300}, true, {false, false}, 299},
      {"hourglass over days", hourglass, {300, 120}, false, {false, false}, 5 * kDay},
      {"a value below zero only falls", perGame, {-3, 300}, true, {false, false}, kDay},
      {"a clock at 0 starts its second period", perMoves, {0, 300}, true, {true, false}, 100},
      {"Bronstein counts the move's seconds", bronstein, {300, 300}, true, {false, false}, 120},
      {"Bronstein into the second period", bronstein, {60, 300}, true, {true, false}, 1000},
      {"counting up, short of the limit", fischerUp, {100, 0}, true, {false, false}, 189},
      {"counting up, limit less the bonus", fischerUp, {100, 0}, true, {false, false}, 191},
      {"counting up, limit grown once", fischerUp, {100, 0}, false, {false, true}, 3 * kDay},
      {"counting up over a month", perGameUp, {0, 290}, false, {false, false}, 31 * kDay},
      {"counting up already past the limit", perGameUp, {400, 0}, true, {false, false}, 50},
  };
  for (const Gap& g : gaps) {
    SCOPED_TRACE(g.name);
    Charged bulk(g), each(g);
    bulk.engine.ChargeSeconds(g.seconds);
    // Charging single seconds must be stopped by the test once the flag has fallen. ChargeSeconds
    // gets the whole length and has to stop there on its own.
    for (int64_t i = 0; i < g.seconds && each.engine.State().TimerId > 1; ++i) {
      each.engine.ChargeSecond();
    }
    EXPECT_EQ(bulk.engine.State().ClockValue, each.engine.State().ClockValue);
    EXPECT_EQ(bulk.engine.State(), each.engine.State());
    // The terms are compared too, because a clock that counts up adds its second period to the
    // first.
    EXPECT_EQ(bulk.engine.Tc(), each.engine.Tc());
    EXPECT_EQ(bulk.engine.Face(), each.engine.Face());
    EXPECT_EQ(bulk.sheet.white.Rows(), each.sheet.white.Rows());
    EXPECT_EQ(bulk.sheet.black.Rows(), each.sheet.black.Rows());
    // Catches a flag sound played twice or left out on one of the two ways.
    EXPECT_EQ(bulk.sound.played, each.sound.played);
  }
}

TEST(ChargeSeconds, BrokenMoveNumbersChargeNothingHoweverLong) {
  Gap g{"", {kPerGame, true, {300, 300}, {0, 0}, {0, 0}, 40, false}, {300, 300}, true, {}, kDay};
  Charged c(g);
  // White is two ahead, which breaks the rule. The bulk way must refuse it just as a single second
  // does, even over a whole day.
  c.engine.State().MoveNumbers = {3, 1};
  const ClockState before = c.engine.State();
  c.engine.ChargeSeconds(g.seconds);
  EXPECT_EQ(c.engine.State().ClockValue, before.ClockValue);
}

TEST_F(ClockEngineTest, ASuspendedMachineIsChargedInOneEventUpToTheFlag) {
  Agree(kPerMoves, true, 300, 1800);
  // White has 300 + 1800 = 2100 s in all, far less than the 40 days below, so one event has to
  // pass through the change of period and on to the flag.
  engine.State().SecondPeriodDue = {true, false};
  Press();
  std::vector<std::string> shown;
  const Subscription observing =
      engine.AddObserver([&] { shown.push_back(F().TimeLabel[Player::White]); });
  // 40 days are 3,456,000,000 ms, more than 32 bits hold with a sign. kDay is 64 bits wide, so the
  // product is too.
  clock.now += std::chrono::milliseconds(40 * kDay * 1000 + 500);
  timer.Fire();
  EXPECT_TRUE(Flagged(Player::White));
  EXPECT_EQ(S().Pending[Player::White], 0ms);
  // One notification with the end state; the change to the second period in between isn't shown.
  EXPECT_EQ(shown, std::vector<std::string>{"00:00:00"});
  EXPECT_EQ(sheet.white.Rows().back(), kPad10 + "0-1");
}

TEST_F(ClockEngineTest, BlinkTogglesTheRunningPlayersTime) {
  engine.State().WhiteToMove = true;
  // The text that blinking puts back. The label is emptied on every other call, so the time has to
  // be kept elsewhere.
  engine.State().BlinkText = "00:04:12";
  engine.Face().TimeLabel[Player::White] = "00:04:12";
  int notified = 0;
  const Subscription observing = engine.AddObserver([&] { ++notified; });
  engine.OnBlinkTimer();
  EXPECT_EQ(F().TimeLabel[Player::White], "");
  engine.OnBlinkTimer();
  EXPECT_EQ(F().TimeLabel[Player::White], "00:04:12");
  // Black's label keeps its starting text, as blinking touches just the side to move.
  EXPECT_EQ(F().TimeLabel[Player::Black], "00:00:00");
  EXPECT_EQ(notified, 2);
}

// --------------------------------------------------------------- sounds

TEST_F(ClockEngineTest, ButtonSoundFirstAndFlagSoundLast) {
  Agree(kPerGame, true, 1);
  // Distinct names, so that the order of the two sounds can be told from the list.
  engine.Options().ButtonSound = "CLICK";
  engine.Options().FlagSound = "TADA";
  std::vector<std::string> order;
  const Subscription observing = engine.AddObserver([&] { order.push_back("draw"); });
  Press();
  Seconds(1);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"CLICK", "TADA"}));
  // One notification for the press and one for the event that drops the flag.
  EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace kronopax::clock
