// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/low_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "clock/clock_engine.h"
#include "clock_fakes.h"

namespace kronopax::clock {
namespace {

// The reading is rounded up to a tenth, and ShowsTenths follows the rounded value: 9901 ms still
// reads 10.0 and gives false, 9900 ms reads 9.9 and gives true. Rounding carries into the minutes
// too, so 59999 ms reads 00:01:00.0.
TEST(LowTimeTest, TenthsReadingRoundsUpBelowTenSeconds) {
  struct Case {
    int64_t ms;
    bool tenths;
    const char* text;
    // Milliseconds until the reading changes: 9750 reads 9.8 until 9700, so 50.
    int64_t next;
  } const cases[] = {
      {10000, false, "00:00:10.0", 100}, {9901, false, "00:00:10.0", 1},
      {9900, true, "00:00:09.9", 100},   {9750, true, "00:00:09.8", 50},
      {9701, true, "00:00:09.8", 1},     {9700, true, "00:00:09.7", 100},
      {1000, true, "00:00:01.0", 100},   {1, true, "00:00:00.1", 1},
      {0, false, "00:00:00.0", 100},     {-40, false, "00:00:00.0", 100},
      {59999, false, "00:01:00.0", 99},  {3600000, false, "01:00:00.0", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(ShowsTenths(c.ms), c.tenths);
    EXPECT_EQ(TenthsText(c.ms), c.text);
    // At zero and below the reading stays at 00:00:00.0, so there is no next change to compare.
    if (c.ms > 0) {
      EXPECT_EQ(MsToNextTenth(c.ms), c.next);
    }
  }
}

TEST(LowTimeTest, NextChangeLandsOnTheNextTenth) {
  // 37 shares no factor with 100, so the steps reach every offset within a tenth; the last value
  // tried is 9 ms.
  for (int64_t ms = 9999; ms > 0; ms -= 37) {
    const int64_t next = MsToNextTenth(ms);
    // Together the two checks allow neither a late nor an early wake-up: from 9750, 9700 must read
    // differently and 9701 must still read the same.
    EXPECT_NE(TenthsText(ms), TenthsText(ms - next)) << ms;
    EXPECT_EQ(TenthsText(ms), TenthsText(ms - next + 1)) << ms;
  }
}

TEST(LowTimeTest, ThresholdAndItsCrossing) {
  struct Case {
    const char* name;
    // In seconds, while before and now are in milliseconds; 0 turns the warning off.
    int threshold;
    int64_t before, now;
    bool low, crosses;
  } const cases[] = {
      {"above", 10, 12000, 11000, false, false},
      {"at the threshold", 10, 11000, 10000, true, true},
      {"just below", 10, 10001, 9999, true, true},
      {"already low", 10, 9999, 9000, true, false},
      {"off", 0, 11000, 5000, false, false},
      {"largest threshold", 60, 61000, 60000, true, true},
      {"no time left", 10, 100, 0, false, false},
      {"a bonus lifts it out", 10, 9000, 14000, false, false},
      {"a bonus that leaves it low does not sound again", 30, 9000, 14000, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LowTime(c.now, c.threshold), c.low);
    // A crossing needs low time now and a time above the threshold before, so 9000 to 14000 under
    // a threshold of 30 s is low without crossing.
    EXPECT_EQ(CrossesLowTime(c.before, c.now, c.threshold), c.crosses);
  }
}

TEST(LowTimeTest, EngineMeasuresTheRunningTimeLeft) {
  testing::FakeClock clock;
  testing::FakeTimer timer{clock};
  testing::FakeSound sound;
  testing::FakeMessages messages;
  ClockEngine engine({sound, messages, timer, clock});
  engine.Tc().FirstPeriodTime = {12, 12};
  engine.PressClock(Player::Black);  // White's clock starts
  EXPECT_EQ(engine.RemainingMs(Player::White), 12000);
  // No timer event is delivered here, so the 2250 ms must come from reading the clock.
  clock.now += 2250ms;
  EXPECT_EQ(engine.RemainingMs(Player::White), 9750);
  EXPECT_EQ(TenthsText(engine.RemainingMs(Player::White)), "00:00:09.8");
  EXPECT_EQ(engine.RemainingMs(Player::Black), 12000);
  // Charged or not, the measured time is the same.
  ASSERT_TRUE(timer.FireAtDeadline());
  // The deadline had already passed, so firing did not move the clock: 12000 - 2250 - 250 = 9500.
  clock.now += 250ms;
  EXPECT_EQ(engine.RemainingMs(Player::White), 9500);
}

TEST(LowTimeTest, TheDelayIsNoTimeOffTheClock) {
  testing::FakeClock clock;
  testing::FakeTimer timer{clock};
  testing::FakeSound sound;
  testing::FakeMessages messages;
  ClockEngine engine({sound, messages, timer, clock});
  engine.Tc().ClockType = kDelay;
  engine.Tc().FirstPeriodTime = {9, 9};
  engine.Tc().BonusTime = {2, 2};  // a delay of 2 s
  engine.PressClock(Player::Black);
  clock.now += 1500ms;
  EXPECT_EQ(engine.RemainingMs(Player::White), 9000) << "inside the delay";
  // 2300 ms have now run, still without a timer event; the 2000 ms of delay come off first.
  clock.now += 800ms;
  EXPECT_EQ(engine.RemainingMs(Player::White), 8700) << "300 ms beyond the delay";
}

}  // namespace
}  // namespace kronopax::clock
