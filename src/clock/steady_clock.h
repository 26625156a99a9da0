// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real monotonic clock.

#include <chrono>

#include "clock/ports.h"

namespace kronopax::clock {

class SteadyClock : public MonotonicClock {
 public:
  int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace kronopax::clock
