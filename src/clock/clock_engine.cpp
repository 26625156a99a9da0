// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_engine.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "clock/move_delay.h"
#include "io/text.h"

namespace kronopax::clock {

using namespace std::chrono_literals;

namespace {

// Clock values are 32-bit seconds; sums are formed wider and kept in range
// rather than wrapped, whatever a file or a long gap brings.
int32_t Clamped(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

ClockEngine::ClockEngine(ClockPorts ports) : ports_(ports) {
  ports_.timer.SetHandler([this] { OnTimerEvent(); });
}

void ClockEngine::Deliver() {
  // The delay shows while it runs, and while a pause holds it.
  const bool counting = (state_.GameStarted && state_.TimerId > 1) || state_.Paused;
  for (const Player p : kPlayers) {
    const bool shown = counting && p == RunningPlayer();
    face_.DelayLabel[p] = shown ? DelayText(texts_.DelayCaption, state_, p) : std::string();
  }
  notifier_.Deliver();
}

void ClockEngine::DeliverNow() {
  notifier_.Mark(Changes::All());
  Deliver();
}

void ClockEngine::PressClock(Player presser) {
  const ChangeScope scope(*this, Change::Times | Change::Face | Change::Movetext | Change::Lists);
  ports_.sound.PlaySound(options_.ButtonSound);

  // The presser's clock ran until now; if his last second runs out in that
  // time, his flag falls and the press comes too late to do anything.
  if (state_.TimerId > 1) {
    AccountRunningTime();
    if (state_.TimerId <= 1) return;
  }

  auto& mn = state_.MoveNumbers;
  if (mn[Player::White] != mn[Player::Black] && mn[Player::White] != mn[Player::Black] + 1) return;

  // A press that cannot start the clock must leave no trace: the turn and
  // the face go back to what they were, and the record hears nothing.
  const ClockState stateBefore = state_;
  const ClockFace faceBefore = face_;
  PressEvent press{presser, state_.WhiteToMove, mn[Player::White], 0};

  state_.WhiteToMove = !state_.WhiteToMove;
  const Player opponent = Opponent(presser);
  StartMoveDelay(tc_, state_, opponent);

  if (state_.TimerId > 1) {
    if (const int32_t credit = PressCredit(tc_, state_, presser); credit > 0) {
      state_.ClockValue[presser] += credit;
      ShowPlayerTime(presser);
    }
    // The opponent's clock starts now, from his own kept fraction.
    ArmNextSecond();
  } else {
    if (!state_.GameStarted) {
      state_.GameStarted = true;
      if (tc_.CountDown) state_.ClockValue = tc_.FirstPeriodTime;
    }
    face_.FlagUpImage = {true, true};
    face_.FlagDownImage = {false, false};
    if (!StartClockTimer()) {
      const int32_t refusedId = state_.TimerId;
      state_ = stateBefore;
      face_ = faceBefore;
      state_.TimerId = refusedId;
      DeliverNow();
      ports_.messages.Warning(texts_.MessageTexts[texts::MessageText::TimerNotCreated],
                              texts_.MessageTitles[texts::MessageTitle::Timer]);
      return;
    }
    state_.ClockRunning = true;
    face_.SetupMenuEnabled = false;
  }

  mn[opponent] += 1;
  // The new numbers show at the press, not at the next second.
  for (const Player p : kPlayers) face_.MoveNumberLabel[p] = std::to_string(mn[p]) + ".";
  const int32_t m = mn[opponent];
  // A first period of 0 moves makes every press a boundary (m mod 1 = 0).
  const int32_t period = tc_.MovesFirstPeriod + 1;
  const bool boundary = period != 0 && m % period == 0 && tc_.SecondPeriodTime[opponent] > 0;
  if (boundary || (state_.ClockValue[opponent] > tc_.SecondPeriodTime[opponent] &&
                   state_.LoadedGame[opponent])) {
    state_.LoadedGame[opponent] = false;
    state_.SecondPeriodDue[opponent] = true;
  }

  face_.ClockButtonEnabled[presser] = false;
  face_.PauseButtonEnabled[presser] = false;
  face_.ClockButtonEnabled[opponent] = true;
  face_.PauseButtonEnabled[opponent] = true;
  face_.FocusOn(FocusControl::ClockButton, opponent);
  if (presser == Player::White) {
    face_.PushButtons = {PushButton::Down, PushButton::Up};
  } else {
    face_.PushButtons = {PushButton::Up, PushButton::Down};
  }

  press.PresserClock = state_.ClockValue[presser];
  if (record_ != nullptr) record_->Pressed(press);
}

void ClockEngine::ChargeSecond() {
  const ChangeScope scope(*this, Change::Times);
  const Player cp = RunningPlayer(), op = Opponent(cp);
  const auto& mn = state_.MoveNumbers;
  if (mn[Player::White] != mn[Player::Black] && mn[Player::White] != mn[Player::Black] + 1) return;

  auto& value = state_.ClockValue;
  if (tc_.CountDown) {
    value[cp] = Clamped(int64_t{value[cp]} - 1);
    state_.MoveSeconds[cp] += 1;
    // A clock that ran at zero (whatever put it there) flags; it never
    // counts on below zero.
    if (value[cp] <= 0) {
      value[cp] = 0;
      if (state_.SecondPeriodDue[cp] && tc_.SecondPeriodEnabled) {
        value[cp] = tc_.SecondPeriodTime[cp];
        state_.SecondPeriodDue[cp] = false;
        if (value[cp] == 0) {
          FlagFall(cp);
          return;
        }
      } else {
        FlagFall(cp);
        return;
      }
    }
    ShowPlayerTime(cp);
    if (tc_.ClockType == kHourglass) {
      value[op] = Clamped(int64_t{value[op]} + 1);
      ShowPlayerTime(op);
    }
  } else {
    value[cp] = Clamped(int64_t{value[cp]} + 1);
    if (int64_t{value[cp]} + tc_.BonusTime[cp] > tc_.FirstPeriodTime[cp]) {
      if (state_.SecondPeriodDue[cp] && tc_.SecondPeriodEnabled) {
        tc_.FirstPeriodTime[cp] =
            Clamped(int64_t{tc_.FirstPeriodTime[cp]} + tc_.SecondPeriodTime[cp]);
        state_.SecondPeriodDue[cp] = false;
      } else {
        FlagFall(cp);
        return;
      }
    }
    ShowPlayerTime(cp);
  }
  for (const Player p : kPlayers) face_.MoveNumberLabel[p] = std::to_string(mn[p]) + ".";
}

void ClockEngine::ChargeSeconds(int64_t n) {
  if (n <= 0) return;
  if (n == 1) {
    ChargeSecond();
    return;
  }
  const ChangeScope scope(*this, Change::Times);
  const Player cp = RunningPlayer(), op = Opponent(cp);
  const auto& mn = state_.MoveNumbers;
  if (mn[Player::White] != mn[Player::Black] && mn[Player::White] != mn[Player::Black] + 1) return;

  const bool secondPeriod = tc_.SecondPeriodEnabled;
  bool& due = state_.SecondPeriodDue[cp];
  auto& value = state_.ClockValue;
  int64_t v = value[cp];
  int64_t left = n;
  bool fell = false;
  if (tc_.CountDown) {
    // Each second takes one off; the second that brings a positive value to
    // 0 either starts the second period (once) or is the flag's.
    int64_t gained = 0;  // the hourglass's seconds for the waiting player
    while (left > 0) {
      if (v > 0 && left < v) {
        v -= left;
        gained += left;
        left = 0;
        break;
      }
      // This second brings the clock to 0 (a clock already at 0 or below
      // reaches it with its next second).
      const int64_t toZero = std::max<int64_t>(v, 1);
      left -= toZero;
      gained += toZero - 1;
      v = 0;
      if (due && secondPeriod) {
        v = tc_.SecondPeriodTime[cp];
        due = false;
        if (v == 0) {
          fell = true;
          break;
        }
        gained += 1;
        continue;
      }
      fell = true;
      break;
    }
    state_.MoveSeconds[cp] = Clamped(int64_t{state_.MoveSeconds[cp]} + (n - left));
    const bool hourglass = tc_.ClockType == kHourglass;
    if (hourglass) value[op] = Clamped(value[op] + gained);
    if (fell) {
      // The displays stand as the second before the flag's left them.
      if (n - left > 1) {
        value[cp] = 1;
        ShowPlayerTime(cp);
        if (hourglass) ShowPlayerTime(op);
      }
      FlagFall(cp);
      return;
    }
    value[cp] = Clamped(v);
    ShowPlayerTime(cp);
    if (hourglass) ShowPlayerTime(op);
  } else {
    // Each second adds one; the first second at which the value and the
    // bonus pass the limit either grows the limit (once) or is the flag's.
    int64_t limit = tc_.FirstPeriodTime[cp];
    const int64_t bonus = tc_.BonusTime[cp];
    while (left > 0) {
      const int64_t k = std::max<int64_t>(1, limit - bonus - v + 1);
      if (left < k) {
        v += left;
        left = 0;
        break;
      }
      v += k;
      left -= k;
      if (due && secondPeriod) {
        limit += tc_.SecondPeriodTime[cp];
        due = false;
        continue;
      }
      fell = true;
      break;
    }
    tc_.FirstPeriodTime[cp] = Clamped(limit);
    if (fell) {
      if (n - left > 1) {
        value[cp] = Clamped(v - 1);
        ShowPlayerTime(cp);
      }
      value[cp] = Clamped(v);
      FlagFall(cp);
      return;
    }
    value[cp] = Clamped(v);
    ShowPlayerTime(cp);
  }
  for (const Player p : kPlayers) face_.MoveNumberLabel[p] = std::to_string(mn[p]) + ".";
}

void ClockEngine::FlagFall(Player flagged) {
  const ChangeScope scope(*this, Changes::All());
  if (record_ != nullptr) record_->FlagFalling(flagged);

  StopClockTimer();
  state_.GameStarted = false;
  state_.WhiteToMove = false;
  face_.SetupMenuEnabled = true;

  face_.ClockButtonEnabled[flagged] = false;
  face_.PauseButtonEnabled[flagged] = false;
  face_.FlagUpImage[flagged] = false;
  face_.FlagDownImage[flagged] = true;

  if (tc_.CountDown) {
    state_.ClockValue[flagged] = 0;
    face_.TimeLabel[flagged] = "00:00:00";
  }
  for (const Player p : kPlayers) {
    face_.MoveNumberLabel[p] = std::to_string(state_.MoveNumbers[p]) + ".";
  }
  ports_.sound.PlaySound(options_.FlagSound);
}

std::string ClockEngine::FormatClock(Player p) const {
  const int32_t t = state_.ClockValue[p];
  return io::ZeroFilled(t / 3600, 2) + ":" + io::ZeroFilled((t / 60) % 60, 2) + ":" +
         io::ZeroFilled(t % 60, 2);
}

void ClockEngine::ShowPlayerTime(Player p) {
  const ChangeScope scope(*this, Change::Times);
  face_.TimeLabel[p] = FormatClock(p);
}

void ClockEngine::ResetClockState() {
  const ChangeScope scope(*this, Change::Times | Change::Face);
  state_.ClockValue = {0, 0};
  state_.SecondPeriodDue = {false, false};
  state_.MoveNumbers = {0, 0};
  state_.WhiteToMove = false;
  state_.GameStarted = false;
  // A reset ends a loaded game too: the clock is at rest again, and a new
  // game's first press must not find an entitlement to the second period.
  state_.LoadedGame = {false, false};
  state_.Pending = {};
  state_.DelayLeft = {};
  state_.MoveSeconds = {0, 0};
}

void ClockEngine::StartNewRecord() {
  const ChangeScope scope(*this, Change::Movetext | Change::Lists | Change::Board);
  if (record_ != nullptr) record_->NewGame();
}

bool ClockEngine::StartClockTimer() {
  const ChangeScope scope(*this, Change::Face);
  state_.TimerId = ports_.timer.Create();
  if (state_.TimerId <= 1) return false;
  // Whatever starts the clock (a press, a resume, a move list that no longer
  // ends the game), the setup cannot change under a running clock.
  face_.SetupMenuEnabled = false;
  lastAccount_ = ports_.clock.Now();
  ArmNextSecond();
  return true;
}

void ClockEngine::StopClockTimer() {
  const ChangeScope scope(*this, Change::Face);
  state_.TimerId = ports_.timer.Destroy(state_.TimerId);
  state_.ClockRunning = false;
}

void ClockEngine::ArmNextSecond() {
  const Player c = RunningPlayer();
  // While a delay runs, the face's delay changes every whole second of it.
  const Nanoseconds delayStep = NextDelayStep(state_, c);
  const Nanoseconds step = delayStep > Nanoseconds{0} ? delayStep : 1s - state_.Pending[c];
  // The timer counts whole milliseconds; rounded up, the event never comes
  // before the second it is for.
  ports_.timer.Arm(std::chrono::ceil<std::chrono::milliseconds>(step).count());
}

void ClockEngine::AccountRunningTime() {
  if (state_.TimerId <= 1) return;
  const Nanoseconds now = ports_.clock.Now();
  const Player c = RunningPlayer();
  Nanoseconds& pending = state_.Pending[c];
  pending += ConsumeDelay(state_, c, now - lastAccount_);
  lastAccount_ = now;
  if (pending < 1s) return;
  // A long gap (a machine suspended mid-game) is charged in one step.
  const int64_t seconds = pending / 1s;
  pending %= 1s;
  ChargeSeconds(seconds);
  // His flag fell: what ran beyond it is no time of his game.
  if (state_.TimerId <= 1) pending = {};
}

void ClockEngine::OnTimerEvent() {
  // An event that was already queued when the clock stopped.
  if (state_.TimerId <= 1) return;
  // A second changes the running clock's labels only (unless a flag falls).
  const ChangeScope scope(*this, Change::Times);
  AccountRunningTime();
  if (state_.TimerId > 1) ArmNextSecond();
}

int64_t ClockEngine::RemainingMs(Player player) const {
  Nanoseconds left = std::chrono::seconds(state_.ClockValue[player]) - state_.Pending[player];
  if (state_.TimerId > 1 && player == RunningPlayer()) {
    // What his delay still absorbs is not taken from his time.
    const Nanoseconds run = ports_.clock.Now() - lastAccount_;
    left -= std::max(Nanoseconds{0}, run - state_.DelayLeft[player]);
  }
  return std::chrono::ceil<std::chrono::milliseconds>(left).count();
}

void ClockEngine::OnBlinkTimer() {
  const ChangeScope scope(*this, Change::Times);
  auto& label = face_.TimeLabel[RunningPlayer()];
  label = label.empty() ? state_.BlinkText : std::string();
}

void ClockEngine::ApplyGameEnd() {
  const ChangeScope scope(*this, Change::Times | Change::Face);
  if (state_.TimerId > 1) {
    AccountRunningTime();
    if (state_.TimerId > 1) StopClockTimer();
  }
  const Player s = RunningPlayer();
  face_.ClockButtonEnabled[s] = false;
  face_.PauseButtonEnabled[s] = false;
  face_.SetupMenuEnabled = true;
  face_.PushButtons = {PushButton::Half, PushButton::Half};
}

void ClockEngine::ApplyGameContinues() {
  if (state_.Paused) return;
  const ChangeScope scope(*this, Change::Face);
  if (state_.TimerId < 2 && StartClockTimer()) state_.ClockRunning = true;
  const Player s = RunningPlayer();
  face_.ClockButtonEnabled[s] = true;
  face_.PauseButtonEnabled[s] = true;
  if (s == Player::White) {
    face_.PushButtons = {PushButton::Up, PushButton::Down};
  } else {
    face_.PushButtons = {PushButton::Down, PushButton::Up};
  }
  face_.FlagUpImage = {true, true};
  face_.FlagDownImage = {false, false};
}

}  // namespace kronopax::clock
