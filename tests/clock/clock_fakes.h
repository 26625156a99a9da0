// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fakes of the clock's ports: a monotonic clock the test moves forward and a
// timer that records what it was asked to do and fires when the test says.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clock/ports.h"

// Tests move the fake clock by 400ms, 600us and the like.
using namespace std::chrono_literals;

namespace kronopax::clock::testing {

// Its time is whole nanoseconds, as the steady clock's: a test moves it by
// fractions of a millisecond as well (clock.now += 600us).
class FakeClock : public MonotonicClock {
 public:
  Nanoseconds Now() const override { return now; }
  Nanoseconds now = std::chrono::seconds(1000);
};

class FakeTimer : public TimerPort {
 public:
  explicit FakeTimer(FakeClock& clock) : clock_(clock) {}

  int32_t Create() override {
    ++creates;
    if (failCreate) return 0;
    exists = true;
    armed = false;
    return nextId++;
  }
  int32_t Destroy(int32_t id) override {
    destroyedIds.push_back(id);
    exists = false;
    armed = false;
    return 1;
  }
  void Arm(int64_t delayMs) override {
    arms.push_back(delayMs);
    if (!exists) return;
    armed = true;
    deadline = clock_.now + std::chrono::milliseconds(delayMs);
  }
  void SetHandler(std::function<void()> h) override { handler = std::move(h); }

  // Moves the clock to the armed moment and delivers the event.
  bool FireAtDeadline() {
    if (!armed) return false;
    // If the test has already moved the clock past the deadline, it stays there, so time never
    // runs backwards and the event simply arrives late.
    if (clock_.now < deadline) clock_.now = deadline;
    Fire();
    return true;
  }
  // Delivers the event now, as after a blocked thread.
  void Fire() {
    // Cleared before the handler runs, so a handler that calls Arm again leaves the timer armed
    // for the next event.
    armed = false;
    if (handler) handler();
  }

  bool failCreate = false;
  bool exists = false;
  bool armed = false;
  Nanoseconds deadline{0};
  int32_t nextId = 7;
  int creates = 0;
  std::vector<int32_t> destroyedIds;
  std::vector<int64_t> arms;
  std::function<void()> handler;

 private:
  // Held by reference, so the clock must outlive the timer; tests declare it first.
  FakeClock& clock_;
};

class FakeSound : public SoundPort {
 public:
  void PlaySound(const std::string& name) override { played.push_back(name); }
  std::vector<std::string> played;
};

class FakeMessages : public MessagePort {
 public:
  struct Box {
    std::string text, title;
  };
  void Notice(const std::string& text, const std::string& title) override {
    notices.push_back({text, title});
  }
  void Warning(const std::string& text, const std::string& title) override {
    warnings.push_back({text, title});
  }
  bool Confirm(const std::string& text, const std::string& title) override {
    ++confirms;
    lastConfirm = {text, title};
    return confirmAnswer;
  }
  bool AskYesNo(const std::string& text, const std::string& title, bool noIsDefault) override {
    questions.push_back({text, title});
    lastNoIsDefault = noIsDefault;
    return yesNoAnswer;
  }
  std::vector<Box> notices;
  std::vector<Box> warnings;
  std::vector<Box> questions;
  Box lastConfirm;
  int confirms = 0;
  bool confirmAnswer = true;
  bool yesNoAnswer = true;
  bool lastNoIsDefault = false;
};

}  // namespace kronopax::clock::testing
