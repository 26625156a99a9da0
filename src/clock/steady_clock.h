// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real monotonic clock.

#include <chrono>

#include "clock/ports.h"

namespace kronopax::clock {

class SteadyClock : public MonotonicClock {
 public:
  Nanoseconds Now() const override {
    return std::chrono::duration_cast<Nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }
};

}  // namespace kronopax::clock
