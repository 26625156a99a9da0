// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_adjustment.h"

#include "io/text.h"

namespace kronopax::clock {

// A TimerId above 1 is a running timer; 0 and 1 both mean that the clock stands.
bool CanAdjustTime(const ClockState& state) { return state.TimerId <= 1; }

ClockAdjustment CurrentAdjustment(const TimeControl& tc, const ClockState& state) {
  ClockAdjustment values{state.ClockValue, state.MoveNumbers};
  // Before the first press the state can still hold two zeros while the game will start with the
  // first period's times. ApplyAdjustment sets GameStarted, so zeros entered on purpose are not
  // replaced here afterwards.
  if (!state.GameStarted && tc.CountDown && values.ClockValue == ByPlayer<int32_t>{0, 0}) {
    values.ClockValue = tc.FirstPeriodTime;
  }
  return values;
}

std::string AdjustmentTimeText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  // 3725 seconds give "1:02:05".
  return std::to_string(seconds / 3600) + ":" + io::ZeroFilled((seconds / 60) % 60, 2) + ":" +
         io::ZeroFilled(seconds % 60, 2);
}

std::optional<int32_t> ParseAdjustmentTime(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  const std::string t = text.substr(first, last - first + 1);
  int32_t parts[3] = {0, 0, 0};
  int part = 0, digits = 0;
  for (const char c : t) {
    if (c >= '0' && c <= '9') {
      // At most two digits a part also bounds the sum below, so it cannot overflow.
      if (++digits > 2) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if (c == ':' && digits > 0 && part < 2) {
      // A colon counts only after a digit and at most twice, which keeps the index within the
      // three parts.
      ++part;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  // "1:02" ends in the second part and "1:02:" ends without a digit; both are refused.
  if (part != 2 || digits == 0 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // The largest text, "99:59:59", gives 359999, which is kMaxAdjustedClock.
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

bool IsValidAdjustment(const ClockAdjustment& values) {
  for (const Player p : kPlayers) {
    if (values.ClockValue[p] < 0 || values.ClockValue[p] > kMaxAdjustedClock) return false;
    if (values.MoveNumbers[p] < 0 || values.MoveNumbers[p] > kMaxAdjustedMove) return false;
  }
  const auto& mn = values.MoveNumbers;
  // Moves 13 and 12 for White and Black pass, 12 and 13 do not.
  return mn[Player::White] == mn[Player::Black] || mn[Player::White] == mn[Player::Black] + 1;
}

std::optional<std::string> ApplyAdjustment(ClockEngine& engine, const ClockAdjustment& values) {
  ClockState& state = engine.State();
  // Both checks come before the batch is opened, so refused values change nothing and cause no
  // notice.
  if (!CanAdjustTime(state) || !IsValidAdjustment(values)) return std::nullopt;
  const ClockEngine::ChangeScope scope(engine, Change::Times | Change::Face);
  // Taken before the state is overwritten, since the log line needs the old values; in a game not
  // yet started that counts down it holds the starting times.
  const ClockAdjustment old = CurrentAdjustment(engine.Tc(), state);
  std::string log;
  const ByPlayer<std::string> names{"White", "Black"};
  for (const Player p : kPlayers) {
    if (p == Player::Black) log += "; ";
    log += names[p] + " " + AdjustmentTimeText(old.ClockValue[p]) + " -> " +
           AdjustmentTimeText(values.ClockValue[p]) + ", move " +
           std::to_string(old.MoveNumbers[p]) + " -> " + std::to_string(values.MoveNumbers[p]);
  }
  state.ClockValue = values.ClockValue;
  state.MoveNumbers = values.MoveNumbers;
  state.GameStarted = true;
  ClockFace& face = engine.Face();
  for (const Player p : kPlayers) {
    engine.ShowPlayerTime(p);
    face.MoveNumberLabel[p] = std::to_string(state.MoveNumbers[p]) + ".";
  }
  // A clock paused while it blinked shows the new time when it resumes.
  if (state.Paused) state.BlinkText = face.TimeLabel[engine.RunningPlayer()];
  return log;
}

}  // namespace kronopax::clock
