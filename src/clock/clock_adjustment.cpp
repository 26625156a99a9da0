// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/clock_adjustment.h"

#include "clock/zero_filled.h"

namespace kronopax::clock {

bool CanAdjustTime(const ClockState& state) { return state.TimerId <= 1; }

ClockAdjustment CurrentAdjustment(const TimeControl& tc, const ClockState& state) {
  ClockAdjustment values{state.ClockValue, state.MoveNumbers};
  if (!state.GameStarted && tc.CountDown && values.ClockValue == ByPlayer<int32_t>{0, 0}) {
    values.ClockValue = ByPlayerOf(tc.FirstPeriodTime);
  }
  return values;
}

std::string AdjustmentTimeText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  return std::to_string(seconds / 3600) + ":" + ZeroFilled((seconds / 60) % 60, 2) + ":" +
         ZeroFilled(seconds % 60, 2);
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
      if (++digits > 2) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if (c == ':' && digits > 0 && part < 2) {
      ++part;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (part != 2 || digits == 0 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

bool IsValidAdjustment(const ClockAdjustment& values) {
  for (int p = 0; p < 2; ++p) {
    if (values.ClockValue[PlayerAt(p)] < 0 || values.ClockValue[PlayerAt(p)] > kMaxAdjustedClock)
      return false;
    if (values.MoveNumbers[PlayerAt(p)] < 0 || values.MoveNumbers[PlayerAt(p)] > kMaxAdjustedMove)
      return false;
  }
  const auto& mn = values.MoveNumbers;
  return mn[Player::White] == mn[Player::Black] || mn[Player::White] == mn[Player::Black] + 1;
}

std::optional<std::string> ApplyAdjustment(ClockEngine& engine, const ClockAdjustment& values) {
  ClockState& state = engine.State();
  if (!CanAdjustTime(state) || !IsValidAdjustment(values)) return std::nullopt;
  const ClockEngine::ChangeScope scope(engine, Change::Times | Change::Face);
  const ClockAdjustment old = CurrentAdjustment(engine.Tc(), state);
  std::string log;
  const char* names[2] = {"White", "Black"};
  for (int p = 0; p < 2; ++p) {
    if (p == 1) log += "; ";
    log += std::string(names[p]) + " " + AdjustmentTimeText(old.ClockValue[PlayerAt(p)]) + " -> " +
           AdjustmentTimeText(values.ClockValue[PlayerAt(p)]) + ", move " +
           std::to_string(old.MoveNumbers[PlayerAt(p)]) + " -> " +
           std::to_string(values.MoveNumbers[PlayerAt(p)]);
  }
  state.ClockValue = values.ClockValue;
  state.MoveNumbers = values.MoveNumbers;
  state.GameStarted = true;
  ClockFace& face = engine.Face();
  for (int p = 0; p < 2; ++p) {
    engine.ShowPlayerTime(PlayerAt(static_cast<std::size_t>(p)));
    face.MoveNumberLabel[p] = std::to_string(state.MoveNumbers[PlayerAt(p)]) + ".";
  }
  // A clock paused while it blinked shows the new time when it resumes.
  if (state.Paused) state.BlinkText = face.TimeLabel[Index(engine.RunningPlayer())];
  return log;
}

}  // namespace kronopax::clock
