// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock window shows, as plain data. The rules write it; the window
// only draws it. Indexes follow the window's control arrays: 0 White, 1 Black.

#include <array>
#include <string>

#include "core/player.h"

namespace kronopax::clock {

enum class FocusControl { None, ClockButton, PauseButton };

// How a player's push button stands: up for the player whose clock runs (his
// press comes next), down for the one who pressed last, half way for both
// while no clock runs in a game under way (before the start, paused, over).
enum class PushButton { Up, Half, Down };

struct ClockFace {
  std::array<std::string, 2> TimeLabel{"00:00:00", "00:00:00"};
  std::array<std::string, 2> MoveNumberLabel;
  std::array<bool, 2> MoveNumberVisible{true, true};
  std::array<std::string, 2> MoveNumberTip;
  // The delay still to run before the clock counts (DELAY), empty otherwise.
  std::array<std::string, 2> DelayLabel;
  std::array<std::string, 2> PlayerNameLabel;
  // The whole name, for the tooltip of a name that does not fit.
  std::array<std::string, 2> PlayerNameTip;
  std::array<std::string, 2> FirstPeriodLabel, FirstPeriodTip;
  std::array<std::string, 2> SecondPeriodLabel, SecondPeriodTip;
  std::array<std::string, 2> BonusLabel, BonusTip;
  std::array<std::string, 2> FlagTip;
  ByPlayer<PushButton> PushButtons{PushButton::Half, PushButton::Half};
  std::array<bool, 2> FlagUpImage{false, false};
  std::array<bool, 2> FlagDownImage{true, true};
  std::array<bool, 2> ClockButtonEnabled{false, true};
  std::array<bool, 2> PauseButtonEnabled{false, true};
  std::array<std::string, 2> PauseButtonTip;
  FocusControl Focus = FocusControl::ClockButton;
  int FocusPlayer = 1;
  bool SetupMenuEnabled = true;
  std::string PauseMenuCaption = "Pause";
  // Left edges of the player panels in twips (White, Black).
  std::array<int, 2> PanelLeft{120, 4560};
  std::string WindowCaption = "KRONOPAX";
  // The 500 ms blink of the paused time runs while this is set.
  bool BlinkTimerEnabled = false;

  // Counts focus requests, so the window moves the focus only when asked.
  unsigned FocusRequests = 0;

  bool operator==(const ClockFace&) const = default;

  void FocusOn(FocusControl control, int player) {
    Focus = control;
    FocusPlayer = player;
    ++FocusRequests;
  }
};

}  // namespace kronopax::clock
