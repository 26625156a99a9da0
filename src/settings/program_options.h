// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options beyond the settings record. The record (KRONOPAX.dat) and a game's
// .bin keep their fixed layout, so everything added later lives here and is
// stored in kronopax.conf (services/options_file.h). Every field has its
// default in the initialiser; Clamped() brings any stored value into range.

#include <algorithm>
#include <string>

namespace kronopax::settings {

// A window's client size in logical pixels; 0 x 0 = the window's normal size.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

struct ProgramOptions {
  WindowSize ClockWindowSize;
  WindowSize ScoreSheetWindowSize;
  bool ClockFullScreen = false;

  // A counting-down clock with less than this many seconds left is shown as
  // running low; 0 turns the warning off.
  int LowTimeThresholdSeconds = 10;
  static constexpr int kMaxLowTimeThresholdSeconds = 60;
  // Plays a short sound as the threshold is crossed.
  bool LowTimeSound = false;

  // A file rewritten with the game's PGN after every change; empty = none.
  std::string LivePgnPath;

  bool operator==(const ProgramOptions&) const = default;

  ProgramOptions Clamped() const {
    ProgramOptions o = *this;
    // Beyond any screen: a damaged file must not make a window unusable.
    constexpr int kMaxSide = 16384;
    for (WindowSize* s : {&o.ClockWindowSize, &o.ScoreSheetWindowSize}) {
      if (s->width <= 0 || s->height <= 0 || s->width > kMaxSide || s->height > kMaxSide) {
        *s = WindowSize{};
      }
    }
    o.LowTimeThresholdSeconds =
        std::clamp(o.LowTimeThresholdSeconds, 0, kMaxLowTimeThresholdSeconds);
    return o;
  }
};

}  // namespace kronopax::settings
