// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's timer over a precise single-shot QTimer.

#include <QTimer>
#include <functional>

#include "clock/ports.h"

namespace kronopax::services {

class QtClockTimer : public clock::TimerPort {
 public:
  QtClockTimer();
  int32_t Create() override;
  int32_t Destroy(int32_t id) override;
  void Arm(int64_t delayMs) override;
  void SetHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

 private:
  QTimer timer_;
  bool exists_ = false;
  int32_t nextId_ = 2;
  std::function<void()> handler_;
};

}  // namespace kronopax::services
