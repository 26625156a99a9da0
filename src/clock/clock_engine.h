// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two-player clock: owns the time control, the clock state and the clock
// face, and keeps time by measuring it.
//
// Time is charged in whole seconds through ChargeSecond, exactly as the clock's
// rules state them, but the seconds come from the monotonic clock, not from
// counting timer events: each player's running time accumulates in the
// monotonic clock's nanoseconds (ClockState::Pending keeps the part of a
// second not yet charged), and the whole seconds completed are charged by
// ChargeSeconds in one step, with the result of as many ChargeSecond calls
// in order, also for seconds that passed while the window thread was blocked.
// No fraction of a millisecond is rounded away, so none passes from one
// player to the other at a press.
// Example: White's clock starts at t = 0 ms with Pending[White] = 0. The timer is
// armed for t = 1000 ms; a dialog blocks the thread until t = 10400.3 ms; the
// event then charges ten seconds, leaves Pending[White] = 400.3 ms and arms the
// next event for 599.7 ms later, rounded up to 600 ms (the timer counts whole
// milliseconds, and the display must not change before the true second).

#include <functional>
#include <memory>
#include <string>

#include "clock/change_notice.h"
#include "clock/clock_face.h"
#include "clock/clock_state.h"
#include "clock/ports.h"
#include "clock/record_events.h"
#include "clock/shared_texts.h"
#include "clock/time_control.h"
#include "core/player.h"

namespace kronopax::clock {

struct ClockPorts {
  SoundPort& sound;
  MessagePort& messages;
  TimerPort& timer;
  MonotonicClock& clock;
};

class ClockEngine {
 public:
  explicit ClockEngine(ClockPorts ports);
  ClockEngine(const ClockEngine&) = delete;
  ClockEngine& operator=(const ClockEngine&) = delete;

  TimeControl& Tc() { return tc_; }
  ClockState& State() { return state_; }
  ClockFace& Face() { return face_; }
  ClockOptions& Options() { return options_; }
  SharedTexts& Texts() { return texts_; }
  const TimeControl& Tc() const { return tc_; }
  const ClockState& State() const { return state_; }
  const ClockFace& Face() const { return face_; }
  const ClockOptions& Options() const { return options_; }
  const SharedTexts& Texts() const { return texts_; }
  ClockPorts& Ports() { return ports_; }

  // The game's record, which hears the presses, the flags and the new games
  // (nullptr until one is given; the clock then keeps time alone). The
  // engine keeps it for as long as it lives.
  void SetRecord(std::unique_ptr<RecordEvents> record) { record_ = std::move(record); }
  RecordEvents* Record() const { return record_.get(); }
  bool ScoreSheetVisible() const { return record_ != nullptr && record_->SheetShown(); }
  bool ScoreSheetHasRows() const { return record_ != nullptr && record_->SheetHasRows(); }

  // Player p ends his move (clock button, SPACE, mouse button, Start). The
  // running clock is charged up to the press first; when the last second runs
  // out in that time the flag falls and the press does nothing more.
  void PressClock(Player p);
  // One second of the running player's time.
  void ChargeSecond();
  // n seconds of it at once, with the result of n calls of ChargeSecond: the
  // flag falls at the same second, the second period starts at most once and
  // the hourglass moves both clocks by what ran.
  void ChargeSeconds(int64_t n);
  void FlagFall(Player p);
  // p's clock value as the face shows it, "hh:mm:ss"; changes nothing.
  std::string FormatClock(Player p) const;
  // The face's time label of p := FormatClock(p).
  void ShowPlayerTime(Player p);
  void ResetClockState();
  // A new game on the clock: the record (and a shown score sheet) starts empty.
  void StartNewRecord();
  // Creates the clock timer; TimerId := its id. True when the id is above 1.
  // Measuring starts now: the running player goes on from his Pending and
  // the first event is armed for one second less Pending from now.
  bool StartClockTimer();
  // TimerId := the destroy result (1 on success, 0 on failure); ClockRunning := false.
  // It charges nothing itself: a caller that stops a running clock (pause,
  // game end, shutdown) calls AccountRunningTime() first, so the time up to
  // the stop is charged and the fraction of a second stays in Pending for
  // the next start.
  void StopClockTimer();

  // The timer's event: charges every whole second completed since the last
  // accounting and arms the timer for the running player's next whole second.
  void OnTimerEvent();
  // Charges the running player's time up to now (used before a press, a pause
  // and any stop); the fraction of a second stays pending. Does nothing while
  // the clock does not run. Stops early when a flag falls; the flagged
  // player's Pending is then 0.
  void AccountRunningTime();
  // Player p's measured time left on a counting-down clock: his whole
  // seconds less the part of a second already run (up to now while his
  // clock runs, less what his delay absorbs), in milliseconds rounded up: a
  // reading drawn from it never shows a tenth before it is due.
  int64_t RemainingMs(Player p) const;
  // The 500 ms blink of the paused time.
  void OnBlinkTimer();

  // The score sheet's end-of-game check: a game-end row was recorded (the
  // running time is charged up to now before the tick stops).
  void ApplyGameEnd();
  // ... or the game goes on after a move-list change: unless paused, the tick
  // runs again and the side to move's buttons are enabled.
  void ApplyGameContinues();

  // Observers hear one notice after each action (a press, a second, a
  // blink, a command, a board move), saying what it changed. They stay as
  // long as the Subscription lives. The second form hears every notice.
  Subscription AddObserver(Observer observer) { return notifier_.Subscribe(std::move(observer)); }
  Subscription AddObserver(std::function<void()> observer) {
    return notifier_.Subscribe([o = std::move(observer)](Changes) { o(); });
  }

  // Open while a model outside the engine changes the clock's (or the score
  // sheet's) state: the one notice of the action comes when the outermost
  // scope ends, with everything marked in it. A scope marks what it changes
  // as it opens, so a notice told early (before a message box) leaves the
  // scopes still open nothing more to tell. Only models open it; windows
  // forward actions to them.
  class ChangeScope {
   public:
    ChangeScope(ClockEngine& engine, Changes what) : engine_(engine) {
      engine_.notifier_.Begin();
      engine_.notifier_.Mark(what);
    }
    ~ChangeScope() {
      if (engine_.notifier_.End()) engine_.Deliver();
    }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

   private:
    ClockEngine& engine_;
  };

  // The player whose clock runs (or would run): White when WhiteToMove.
  Player RunningPlayer() const { return state_.WhiteToMove ? Player::White : Player::Black; }

 private:
  void ArmNextSecond();
  // Brings the delay labels up to date and tells the observers.
  void Deliver();
  // Tells now what is marked so far (before a message box the player must
  // see the clock behind); the scopes' ends tell only what is marked after.
  void DeliverNow();

  ClockPorts ports_;
  TimeControl tc_;
  ClockState state_;
  ClockFace face_;
  ClockOptions options_;
  SharedTexts texts_;
  std::unique_ptr<RecordEvents> record_;
  Notifier notifier_;
  Nanoseconds lastAccount_{0};
};

}  // namespace kronopax::clock
