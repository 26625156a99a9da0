// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the clock and the game files write them: decimal, zero-filled on
// the left to a width ("07", "10", "2026"); wider values keep every digit.

#include <cstdio>
#include <string>

namespace kronopax::clock {

inline std::string ZeroFilled(long long value, int width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*lld", width, value);
  return digits;
}

}  // namespace kronopax::clock
