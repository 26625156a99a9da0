// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/move_delay.h"

#include <algorithm>

#include "io/text.h"

namespace kronopax::clock {

// Carries a player's delay through one move: StartMoveDelay sets it, ConsumeDelay uses it up as
// running time is handed in, and PressCredit settles the press. PressCredit reads MoveSeconds, so
// it has to run before StartMoveDelay zeroes that player's count again. The two display functions
// only read what is left.
void StartMoveDelay(const TimeControl& tc, ClockState& state, Player q) {
  const int32_t delay = std::max<int32_t>(tc.BonusTime[q], 0);
  state.DelayLeft[q] =
      tc.ClockType == kDelay ? std::chrono::seconds(delay) : std::chrono::nanoseconds{0};
  state.MoveSeconds[q] = 0;
}

std::chrono::nanoseconds ConsumeDelay(ClockState& state, Player c,
                                      std::chrono::nanoseconds elapsed) {
  std::chrono::nanoseconds& left = state.DelayLeft[c];
  // The inner max keeps the upper bound from dropping below zero, as std::clamp requires. With 1 s
  // left, 1.5 s elapsed absorbs 1 s and returns 0.5 s.
  const std::chrono::nanoseconds absorbed =
      std::clamp(elapsed, std::chrono::nanoseconds{0}, std::max(left, std::chrono::nanoseconds{0}));
  left -= absorbed;
  return elapsed - absorbed;
}

int32_t PressCredit(const TimeControl& tc, const ClockState& state, Player p) {
  const int32_t bonus = std::max<int32_t>(tc.BonusTime[p], 0);
  if (tc.ClockType == kDelay) return 0;
  // With a bonus of 5, a move charged 3 seconds gets 3 back, one charged 8 gets 5.
  if (tc.ClockType == kBronstein) return std::min(bonus, state.MoveSeconds[p]);
  return bonus;
}

std::chrono::nanoseconds NextDelayStep(const ClockState& state, Player c) {
  const std::chrono::nanoseconds left = state.DelayLeft[c];
  if (left <= std::chrono::nanoseconds{0}) return {};
  // DelayText rounds up, so its text changes on whole seconds: 4.3 s left shows 5 and steps after
  // 0.3 s, while exactly 4 s needs a full second.
  const std::chrono::nanoseconds step = left % std::chrono::seconds(1);
  return step == std::chrono::nanoseconds{0} ? std::chrono::seconds(1) : step;
}

std::string DelayText(const std::string& caption, const ClockState& state, Player c) {
  const std::chrono::nanoseconds left = state.DelayLeft[c];
  if (left <= std::chrono::nanoseconds{0}) return {};
  const auto seconds = static_cast<int32_t>(std::chrono::ceil<std::chrono::seconds>(left).count());
  return caption + io::ZeroFilled(seconds / 60, 2) + ":" + io::ZeroFilled(seconds % 60, 2);
}

}  // namespace kronopax::clock
