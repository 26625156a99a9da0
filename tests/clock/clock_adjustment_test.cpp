// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_adjustment.h"

#include <gtest/gtest.h>

#include "clock_fakes.h"

namespace kronopax::clock {
namespace {

// Checks the correction of clock times and move numbers: their text form, the values allowed and
// their effect on a ClockEngine. The first two tests feed tables to plain functions. The others
// use AdjustTest, whose engine runs on fakes and whose time passes only when a test moves
// clock.now. There a correction is taken before the start and in a pause, and refused while the
// clock runs.
TEST(ClockAdjustment, TimesAreReadAsHoursMinutesSeconds) {
  // An empty optional marks text that must be refused. Spaces around the time are accepted but not
  // inside it, single digits are enough, and 99:59:59 is the largest value: 99 * 3600 + 59 * 60 +
  // 59 = 359999.
  const struct {
    const char* text;
    std::optional<int32_t> seconds;
  } cases[] = {
      {"0:05:00", 300},  {" 1:30:00 ", 5400}, {"12:00:05", 43205}, {"99:59:59", 359999},
      {"0:0:7", 7},      {"5:00", {}},        {"0:60:00", {}},     {"0:00:60", {}},
      {"100:00:00", {}}, {"1:2:3:4", {}},     {"-1:00:00", {}},    {"", {}},
      {"0:05:00 x", {}}, {"::", {}},          {"1:00:", {}},       {"1 :00:00", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseAdjustmentTime(c.text), c.seconds) << c.text;
  for (const int32_t s : {0, 59, 3600, 5400, 359999}) {
    EXPECT_EQ(ParseAdjustmentTime(AdjustmentTimeText(s)), s) << s;
  }
  EXPECT_EQ(AdjustmentTimeText(3909), "1:05:09");
}

TEST(ClockAdjustment, ValuesMustKeepTheMoveNumbersAPressAccepts) {
  // White's number may equal Black's or be one ahead, so 13/12 passes while 12/13 and 14/12 fail.
  // 10000/9999 keeps that distance and still fails, so the numbers have an upper limit too.
  const struct {
    ClockAdjustment values;
    bool valid;
  } cases[] = {
      {{{300, 300}, {0, 0}}, true},         {{{300, 300}, {1, 0}}, true},
      {{{0, 359999}, {12, 12}}, true},      {{{300, 300}, {13, 12}}, true},
      {{{300, 300}, {12, 13}}, false},      {{{300, 300}, {14, 12}}, false},
      {{{-1, 300}, {1, 1}}, false},         {{{300, 360000}, {1, 1}}, false},
      {{{300, 300}, {10000, 9999}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidAdjustment(c.values), c.valid)
        << c.values.MoveNumbers[Player::White] << "/" << c.values.MoveNumbers[Player::Black];
  }
}

class AdjustTest : public ::testing::Test {
 protected:
  AdjustTest() {
    auto& tc = engine.Tc();
    tc.ClockType = kPerGame;
    tc.FirstPeriodTime = {600, 600};
  }
  void Press() { engine.PressClock(engine.RunningPlayer()); }
  // The running time is charged before the timer stops; otherwise the seconds since the last press
  // would be missing from the values a test reads next.
  void Pause() {
    engine.AccountRunningTime();
    engine.StopClockTimer();
    engine.State().Paused = true;
  }

  testing::FakeClock clock;
  testing::FakeTimer timer{clock};
  testing::FakeSound sound;
  testing::FakeMessages messages;
  ClockEngine engine{{sound, messages, timer, clock}};
};

TEST_F(AdjustTest, APausedGameGoesOnFromTheNewValues) {
  // Black's press starts White's clock. White then uses 10 of 600 seconds and Black 3, which gives
  // the 590 and 597 read below.
  Press();
  clock.now += 10'000ms;
  Press();
  clock.now += 3'000ms;
  EXPECT_FALSE(CanAdjustTime(engine.State()));
  EXPECT_EQ(ApplyAdjustment(engine, {{720, 597}, {1, 1}}), std::nullopt);  // the clock runs
  Pause();
  ASSERT_TRUE(CanAdjustTime(engine.State()));
  const ClockAdjustment now = CurrentAdjustment(engine.Tc(), engine.State());
  EXPECT_EQ(now, (ClockAdjustment{{590, 597}, {1, 1}}));
  // A copy, not a reference, so it still holds the old state after the correction.
  const ClockState before = engine.State();

  // Two minutes more for White after Black's illegal move.
  const auto log = ApplyAdjustment(engine, {{710, 597}, {1, 1}});
  ASSERT_TRUE(log);
  EXPECT_EQ(*log, "White 0:09:50 -> 0:11:50, move 1 -> 1; Black 0:09:57 -> 0:09:57, move 1 -> 1");
  EXPECT_EQ(engine.Face().TimeLabel[Player::White], "00:11:50");
  EXPECT_EQ(engine.Face().MoveNumberLabel[Player::White], "1.");
  EXPECT_TRUE(engine.State().GameStarted);
  // Nothing else of the game changed.
  const ClockState& after = engine.State();
  EXPECT_EQ(after.WhiteToMove, before.WhiteToMove);
  EXPECT_EQ(after.TimerId, before.TimerId);
  EXPECT_EQ(after.Paused, before.Paused);
  EXPECT_EQ(after.Pending, before.Pending);

  // Resumes by hand: Black's 597 less 2 seconds is 595, and his press then raises White to move 2
  // with the corrected 710 untouched.
  engine.State().Paused = false;
  ASSERT_TRUE(engine.StartClockTimer());
  clock.now += 2'000ms;
  engine.OnTimerEvent();
  EXPECT_EQ(engine.State().ClockValue[Player::Black], 595);
  Press();
  EXPECT_EQ(engine.State().MoveNumbers, (kronopax::ByPlayer<int32_t>{2, 1}));
  EXPECT_EQ(engine.State().ClockValue[Player::White], 710);
}

TEST_F(AdjustTest, AClockSetWrongBeforeTheStartKeepsItsCorrection) {
  EXPECT_EQ(CurrentAdjustment(engine.Tc(), engine.State()), (ClockAdjustment{{600, 600}, {0, 0}}));
  ASSERT_TRUE(ApplyAdjustment(engine, {{600, 300}, {0, 0}}));
  Press();  // the first press keeps the corrected times
  EXPECT_EQ(engine.State().ClockValue, (kronopax::ByPlayer<int32_t>{600, 300}));
  // Refused twice over: the clock runs, and White would be two moves ahead.
  EXPECT_EQ(ApplyAdjustment(engine, {{600, 300}, {3, 1}}), std::nullopt);
}

}  // namespace
}  // namespace kronopax::clock
