// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The button and flag sounds: the index is what the settings and the setup
// dialog store, the name is the sound resource played.

#include <array>
#include <string_view>

namespace kronopax::clock {

inline constexpr std::array<std::string_view, 5> ButtonSoundNames = {"NOSOUND", "BUTTONPUSHED",
                                                                     "CLICK", "TYPEWRITER", "TRAK"};
inline constexpr std::array<std::string_view, 6> FlagSoundNames = {"NOSOUND", "PIECEMOVED", "CLAP",
                                                                   "CASH",    "GLASS",      "TADA"};
// Text bases of the display names, in the same order.
inline constexpr std::array<int, 5> ButtonSoundTextBases = {33330, 33340, 33350, 33360, 33370};
inline constexpr std::array<int, 6> FlagSoundTextBases = {33500, 33510, 33520, 33530, 33540, 33550};

}  // namespace kronopax::clock
