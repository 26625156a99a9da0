// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock's ports for a clock that no one watches: a copy of a game being
// written, a game replayed from a file, a benchmark. Its clock stands still
// unless the caller moves it, its timer never fires, it makes no sound and
// shows no message box.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/ports.h"

namespace kronopax::clock {

class StillClock : public MonotonicClock {
 public:
  Nanoseconds Now() const override { return now; }
  Nanoseconds now{0};
};

// A timer that exists but never fires.
class QuietTimer : public TimerPort {
 public:
  // Ids count up from `firstId`; 0 makes every Create fail.
  explicit QuietTimer(int32_t firstId = 2) : nextId_(firstId) {}
  int32_t Create() override { return nextId_ == 0 ? 0 : nextId_++; }
  int32_t Destroy(int32_t) override { return 1; }
  void Arm(int64_t) override {}
  void SetHandler(std::function<void()>) override {}

 private:
  int32_t nextId_;
};

class SilentSound : public SoundPort {
 public:
  void PlaySound(const std::string&) override {}
};

// Notices and warnings are kept; every question gets `answer` (OK / Yes when
// true, Cancel / No when false).
class QuietMessages : public MessagePort {
 public:
  explicit QuietMessages(bool answer) : answer_(answer) {}
  void Notice(const std::string& text, const std::string&) override { notices.push_back(text); }
  void Warning(const std::string& text, const std::string&) override { notices.push_back(text); }
  bool Confirm(const std::string&, const std::string&) override { return answer_; }
  bool AskYesNo(const std::string&, const std::string&, bool) override { return answer_; }
  std::vector<std::string> notices;

 private:
  bool answer_;
};

}  // namespace kronopax::clock
