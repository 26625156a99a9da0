// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/qt_timer.h"

#include <algorithm>

namespace kronopax::services {

QtClockTimer::QtClockTimer() {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (exists_ && handler_) handler_();
  });
}

int32_t QtClockTimer::Create() {
  exists_ = true;
  // Ids above 1 mean "running" (ClockState::TimerId). Each creation hands out
  // the next one, back to 2 well before overflow, so it never reads as 0 or 1.
  const int32_t id = nextId_;
  nextId_ = nextId_ >= 1'000'000 ? 2 : nextId_ + 1;
  return id;
}

int32_t QtClockTimer::Destroy(int32_t) {
  timer_.stop();
  exists_ = false;
  return 1;
}

void QtClockTimer::Arm(int64_t delayMs) {
  if (!exists_) return;
  timer_.start(static_cast<int>(std::clamp<int64_t>(delayMs, 0, 24LL * 3600 * 1000)));
}

}  // namespace kronopax::services
