// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/low_time.h"

#include "io/text.h"

namespace kronopax::clock {

namespace {
// Adding 99 before the truncating division rounds a positive time up: 9701 gives 9800 / 100 = 98.
int64_t TenthsUp(int64_t ms) { return (ms + 99) / 100; }
}  // namespace

bool LowTime(int64_t remainingMs, int thresholdSeconds) {
  // The threshold is widened before the multiplication, so a large one cannot overflow int.
  return thresholdSeconds > 0 && remainingMs > 0 && remainingMs <= int64_t{thresholdSeconds} * 1000;
}

bool CrossesLowTime(int64_t previousMs, int64_t nowMs, int thresholdSeconds) {
  // The time must have fallen: a rise from 0 to 5000 enters the range but is no crossing.
  return !LowTime(previousMs, thresholdSeconds) && previousMs > nowMs &&
         LowTime(nowMs, thresholdSeconds);
}

bool ShowsTenths(int64_t remainingMs) { return remainingMs > 0 && TenthsUp(remainingMs) < 100; }

std::string TenthsText(int64_t remainingMs) {
  const int64_t tenths = remainingMs > 0 ? TenthsUp(remainingMs) : 0;
  const int64_t seconds = tenths / 10;
  return io::ZeroFilled(seconds / 3600, 2) + ":" + io::ZeroFilled((seconds / 60) % 60, 2) + ":" +
         io::ZeroFilled(seconds % 60, 2) + "." + std::to_string(tenths % 10);
}

int64_t MsToNextTenth(int64_t remainingMs) {
  const int64_t into = remainingMs % 100;
  // On an exact tenth the reading holds for 100 ms more (9900 down to 9801 all give 99 tenths), so
  // the wait is never 0.
  return into <= 0 ? 100 : into;
}

}  // namespace kronopax::clock
