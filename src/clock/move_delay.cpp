// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/move_delay.h"

#include <algorithm>

#include "clock/zero_filled.h"

namespace kronopax::clock {

// A move's start loads the delay and zeroes its charged seconds; elapsed time drains the delay
// before reaching the clock, and a press turns the bonus into credit.
void StartMoveDelay(const TimeControl& tc, ClockState& state, int q) {
  const int32_t delay = std::max<int32_t>(tc.BonusTime[q], 0);
  state.DelayLeftMs[q] = tc.ClockType == kDelay ? int64_t{delay} * 1000 : 0;
  state.MoveSeconds[q] = 0;
}

int64_t ConsumeDelay(ClockState& state, int c, int64_t elapsedMs) {
  int64_t& left = state.DelayLeftMs[c];
  // With 300 ms left, 1 000 elapsed returns 700; clamp needs left to be at least 0.
  const int64_t absorbed = std::clamp<int64_t>(elapsedMs, 0, left);
  left -= absorbed;
  return elapsedMs - absorbed;
}

int32_t PressCredit(const TimeControl& tc, const ClockState& state, int p) {
  const int32_t bonus = std::max<int32_t>(tc.BonusTime[p], 0);
  if (tc.ClockType == kDelay) return 0;
  // Bonus 5 after 3 charged seconds gives back 3.
  if (tc.ClockType == kBronstein) return std::min(bonus, state.MoveSeconds[p]);
  return bonus;
}

int64_t NextDelayStepMs(const ClockState& state, int c) {
  const int64_t left = state.DelayLeftMs[c];
  if (left <= 0) return 0;
  const int64_t step = left % 1000;
  // 2 300 ms left steps 300, 2 000 steps 1 000; returning 0 would mean no delay.
  return step == 0 ? 1000 : step;
}

std::string DelayText(const std::string& caption, const ClockState& state, int c) {
  const int64_t left = state.DelayLeftMs[c];
  if (left <= 0) return {};
  // Rounds up, so 1 ms still reads 00:01.
  const auto seconds = static_cast<int32_t>((left + 999) / 1000);
  return caption + ZeroFilled(seconds / 60, 2) + ":" + ZeroFilled(seconds % 60, 2);
}

}  // namespace kronopax::clock
