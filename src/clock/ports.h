// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock needs from the outside world. The services implement these
// over Qt; tests pass fakes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kronopax::clock {

class SoundPort {
 public:
  virtual ~SoundPort() = default;
  // Starts the sound resource `name` and returns at once.
  virtual void PlaySound(const std::string& name) = 0;
};

class MessagePort {
 public:
  virtual ~MessagePort() = default;
  // Information icon, OK button.
  virtual void Notice(const std::string& text, const std::string& title) = 0;
  // Warning icon, OK button: something the user asked for failed.
  virtual void Warning(const std::string& text, const std::string& title) = 0;
  // Question icon, OK and Cancel, Cancel the default. True on OK.
  virtual bool Confirm(const std::string& text, const std::string& title) = 0;
  // Question icon, Yes and No. True on Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title, bool noIsDefault) = 0;
};

// The clock's one timer. While it exists it fires once per Arm() call.
class TimerPort {
 public:
  virtual ~TimerPort() = default;
  // Creates the timer; returns its id, greater than 1 on success.
  virtual int32_t Create() = 0;
  // Destroys it; returns 1 on success, 0 on failure.
  virtual int32_t Destroy(int32_t id) = 0;
  // The next event comes `delayMs` from now (replaces an earlier request).
  virtual void Arm(int64_t delayMs) = 0;
  // Called on every event.
  virtual void SetHandler(std::function<void()> handler) = 0;
};

// The unit of the clock's own time keeping: the monotonic clock's tick, so
// that no fraction of a millisecond is lost between two readings.
using Nanoseconds = std::chrono::nanoseconds;

// Time from any fixed origin; never goes backwards.
class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual Nanoseconds Now() const = 0;
};

}  // namespace kronopax::clock
