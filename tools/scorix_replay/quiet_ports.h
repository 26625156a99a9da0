// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's ports for driving a game without a window: a timer that exists
// but never fires, a clock that stands still, no sound and no message boxes.
// Time never passes, so no clock ever runs out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/ports.h"

namespace kronopax::replay {

class StillClock : public clock::MonotonicClock {
 public:
  clock::Nanoseconds Now() const override { return {}; }
};

class QuietTimer : public clock::TimerPort {
 public:
  int32_t Create() override { return ++lastId; }
  int32_t Destroy(int32_t) override { return 1; }
  void Arm(int64_t) override {}
  void SetHandler(std::function<void()>) override {}
  int32_t lastId = 1;
};

class SilentSound : public clock::SoundPort {
 public:
  void PlaySound(const std::string&) override {}
};

// Notices and warnings are kept; every question is answered OK / Yes.
class NoMessages : public clock::MessagePort {
 public:
  void Notice(const std::string& text, const std::string&) override { notices.push_back(text); }
  void Warning(const std::string& text, const std::string&) override { notices.push_back(text); }
  bool Confirm(const std::string&, const std::string&) override { return true; }
  bool AskYesNo(const std::string&, const std::string&, bool) override { return true; }
  std::vector<std::string> notices;
};

}  // namespace kronopax::replay
