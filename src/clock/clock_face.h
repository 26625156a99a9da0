// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock window shows, as plain data. The rules write it; the window
// only draws it. Each pair holds one value per player.

#include <string>

#include "core/player.h"

namespace kronopax::clock {

enum class FocusControl { None, ClockButton, PauseButton };

// How a player's push button stands: up for the player whose clock runs (his
// press comes next), down for the one who pressed last, half way for both
// while no clock runs in a game under way (before the start, paused, over).
enum class PushButton { Up, Half, Down };

struct ClockFace {
  ByPlayer<std::string> TimeLabel{"00:00:00", "00:00:00"};
  ByPlayer<std::string> MoveNumberLabel;
  ByPlayer<bool> MoveNumberVisible{true, true};
  ByPlayer<std::string> MoveNumberTip;
  // The delay still to run before the clock counts (DELAY), empty otherwise.
  ByPlayer<std::string> DelayLabel;
  ByPlayer<std::string> PlayerNameLabel;
  // The whole name, for the tooltip of a name that does not fit.
  ByPlayer<std::string> PlayerNameTip;
  ByPlayer<std::string> FirstPeriodLabel, FirstPeriodTip;
  ByPlayer<std::string> SecondPeriodLabel, SecondPeriodTip;
  ByPlayer<std::string> BonusLabel, BonusTip;
  ByPlayer<std::string> FlagTip;
  ByPlayer<PushButton> PushButtons{PushButton::Half, PushButton::Half};
  ByPlayer<bool> FlagUpImage{false, false};
  ByPlayer<bool> FlagDownImage{true, true};
  ByPlayer<bool> ClockButtonEnabled{false, true};
  ByPlayer<bool> PauseButtonEnabled{false, true};
  ByPlayer<std::string> PauseButtonTip;
  FocusControl Focus = FocusControl::ClockButton;
  Player FocusPlayer = Player::Black;
  bool SetupMenuEnabled = true;
  std::string PauseMenuCaption = "Pause";
  // Left edges of the player panels in twips (White, Black).
  ByPlayer<int> PanelLeft{120, 4560};
  std::string WindowCaption = "KRONOPAX";
  // The 500 ms blink of the paused time runs while this is set.
  bool BlinkTimerEnabled = false;

  // Counts focus requests, so the window moves the focus only when asked.
  unsigned FocusRequests = 0;

  bool operator==(const ClockFace&) const = default;

  void FocusOn(FocusControl control, Player player) {
    Focus = control;
    FocusPlayer = player;
    ++FocusRequests;
  }
};

}  // namespace kronopax::clock
