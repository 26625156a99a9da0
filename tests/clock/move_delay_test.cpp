// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/move_delay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clock/clock_engine.h"
#include "clock_fakes.h"
#include "scoresheet/game_record.h"

namespace kronopax::clock {
namespace {

using testing::FakeClock;
using testing::FakeMessages;
using testing::FakeSound;
using testing::FakeTimer;

// One clock with its fakes, agreed on a type with the same values for both.
struct Rig {
  Rig(int32_t type, int32_t first, int32_t bonus, int32_t second = 0) {
    auto& tc = engine.Tc();
    tc.ClockType = type;
    tc.CountDown = true;
    tc.FirstPeriodTime = {first, first};
    tc.SecondPeriodTime = {second, second};
    tc.BonusTime = {bonus, bonus};
    tc.SecondPeriodEnabled = HasSecondPeriod(type);
  }
  // The side whose clock runs ends his move (Black before the first press).
  void Press() { engine.PressClock(engine.RunningPlayer()); }
  // `ms` of running time, with every timer event delivered when it is due.
  void Run(int64_t ms) {
    const auto end = clock.now + std::chrono::milliseconds(ms);
    while (timer.armed && timer.deadline <= end) timer.FireAtDeadline();
    clock.now = end;
  }
  void Pause() {
    const ClockEngine::ChangeScope scope(engine, Changes::All());
    engine.AccountRunningTime();
    engine.StopClockTimer();
    engine.State().Paused = true;
  }
  void Resume() {
    engine.State().Paused = false;
    ASSERT_TRUE(engine.StartClockTimer());
  }
  const ClockState& S() const { return engine.State(); }

  FakeClock clock;
  FakeTimer timer{clock};
  FakeSound sound;
  FakeMessages messages;
  ClockEngine engine{{sound, messages, timer, clock}};
};

TEST(MoveDelay, WhitesClockAfterOneMoveOfEachLength) {
  const struct {
    const char* name;
    int32_t type;
    int64_t moveMs;
    int32_t after;  // White's clock after his press, delay or bonus 5 s, 300 s to start
  } cases[] = {
      {"delay, shorter than the delay", kDelay, 3'000, 300},
      {"delay, equal to the delay", kDelay, 5'000, 300},
      {"delay, a fraction beyond it", kDelay, 5'999, 300},
      {"delay, longer than the delay", kDelay, 7'400, 298},
      {"delay, far longer", kDelay, 65'000, 240},
      {"Bronstein, shorter than the delay", kBronstein, 3'000, 300},
      {"Bronstein, equal to the delay", kBronstein, 5'000, 300},
      {"Bronstein, longer than the delay", kBronstein, 7'400, 298},
      {"Bronstein, far longer", kBronstein, 65'000, 240},
      {"Fischer, shorter than the bonus", kFischer, 3'000, 302},
      {"Fischer, longer than the bonus", kFischer, 7'400, 298},
  };
  for (const auto& c : cases) {
    Rig rig(c.type, 300, 5, 60);
    rig.Press();  // Black starts White's clock
    rig.Run(c.moveMs);
    rig.Press();
    EXPECT_EQ(rig.S().ClockValue[Player::White], c.after) << c.name;
    EXPECT_EQ(rig.S().ClockValue[Player::Black], 300) << c.name;
  }
}

TEST(MoveDelay, EveryStartOfAClockRunsTheDelayAfresh) {
  Rig rig(kDelay, 300, 5);
  rig.Press();
  rig.Run(6'000);  // White: 1 s beyond the delay
  rig.Press();
  rig.Run(9'000);  // Black: 4 s beyond
  rig.Press();
  rig.Run(6'500);  // White again: the delay is whole again, then 1.5 s
  rig.Press();
  EXPECT_EQ(rig.S().ClockValue[Player::White], 298);  // 1 s, then 1.5 s with the first 0.5 s kept
  EXPECT_EQ(rig.S().ClockValue[Player::Black], 296);
}

TEST(MoveDelay, BronsteinNeverGivesMoreThanTheMoveUsed) {
  Rig rig(kBronstein, 300, 10);
  rig.Press();
  rig.Run(4'000);
  rig.Press();  // 4 s used, 4 s back
  EXPECT_EQ(rig.S().ClockValue[Player::White], 300);
  rig.Run(1'000);
  rig.Press();
  rig.Run(25'000);
  rig.Press();  // 25 s used, 10 s back
  EXPECT_EQ(rig.S().ClockValue[Player::White], 285);
}

TEST(MoveDelay, APauseInsideTheDelayKeepsWhatIsLeftOfIt) {
  Rig rig(kDelay, 300, 5);
  rig.Press();
  rig.Run(2'000);
  rig.Pause();
  EXPECT_EQ(rig.S().DelayLeft[Player::White], 3'000ms);
  EXPECT_EQ(rig.engine.Face().DelayLabel[Player::White], "Delay 00:03");
  rig.Run(60'000);  // paused time is nobody's
  rig.Resume();
  rig.Run(4'000);  // 3 s of delay left, then 1 s counts
  rig.Press();
  EXPECT_EQ(rig.S().ClockValue[Player::White], 299);
}

TEST(MoveDelay, NoFlagCanFallDuringTheDelay) {
  Rig rig(kDelay, 1, 5);
  rig.Press();
  rig.Run(5'999);
  EXPECT_TRUE(rig.S().GameStarted);
  EXPECT_EQ(rig.S().ClockValue[Player::White], 1);
  rig.Run(1);  // the delay and then White's last second are gone
  EXPECT_FALSE(rig.S().GameStarted);
  EXPECT_TRUE(rig.engine.Face().FlagDownImage[Player::White]);

  Rig saved(kDelay, 1, 5);
  saved.Press();
  saved.Run(5'900);
  saved.Press();  // inside his last second: he keeps it
  EXPECT_TRUE(saved.S().GameStarted);
  EXPECT_EQ(saved.S().ClockValue[Player::White], 1);
}

TEST(MoveDelay, TheFaceShowsTheRunningDelayCountingDown) {
  Rig rig(kDelay, 300, 3);
  rig.Press();
  const auto& face = rig.engine.Face();
  EXPECT_EQ(face.DelayLabel[Player::White], "Delay 00:03");
  EXPECT_EQ(face.DelayLabel[Player::Black], "");
  EXPECT_EQ(rig.timer.arms.back(), 1'000);
  rig.Run(1'000);
  EXPECT_EQ(face.DelayLabel[Player::White], "Delay 00:02");
  rig.Run(2'000);
  EXPECT_EQ(face.DelayLabel[Player::White], "");
  EXPECT_EQ(rig.S().ClockValue[Player::White], 300);  // the clock starts only now
  rig.Run(1'000);
  EXPECT_EQ(face.TimeLabel[Player::White], "00:04:59");
  rig.Press();
  EXPECT_EQ(face.DelayLabel[Player::White], "");
  EXPECT_EQ(face.DelayLabel[Player::Black], "Delay 00:03");

  Rig bronstein(kBronstein, 300, 3);
  bronstein.Press();
  EXPECT_EQ(bronstein.engine.Face().DelayLabel[Player::White],
            "");  // nothing runs before the clock
}

TEST(MoveDelay, SecondPeriodWorksAsForFischer) {
  Rig rig(kDelay, 2, 1, 60);
  rig.engine.Tc().MovesFirstPeriod = 1;
  rig.Press();     // White's 1st move
  rig.Run(1'000);  // the delay
  rig.Press();
  rig.Run(1'000);
  rig.Press();     // White starts his 2nd move: entitled
  rig.Run(3'000);  // 1 s delay, 2 s: the first period runs out
  EXPECT_TRUE(rig.S().GameStarted);
  EXPECT_EQ(rig.S().ClockValue[Player::White], 60);
}

TEST(MoveDelay, PressesRecordTheMoversClockAfterHisCredit) {
  for (const int32_t type : {kFischer, kDelay, kBronstein}) {
    Rig rig(type, 300, 5);
    rig.Press();  // Black starts the clock: no move yet
    scoresheet::Movetext& moves = scoresheet::GameRecord::Of(rig.engine).Moves();
    moves.Pending.Text = "1. e4 ";
    rig.Run(8'000);
    rig.Press();
    moves.Pending.Text = "e5 ";
    rig.Run(2'000);
    rig.Press();
    const std::vector<int32_t> expected =
        type == kFischer ? std::vector<int32_t>{297, 303} : std::vector<int32_t>{297, 300};
    EXPECT_EQ(moves.Clocks, expected) << type;
  }
}

}  // namespace
}  // namespace kronopax::clock
