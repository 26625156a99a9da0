// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The localised text tables that several windows read, filled once by the
// clock window's ApplyTexts in the language of the start.

#include <array>
#include <string>

namespace kronopax::clock {

struct SharedTexts {
  std::array<std::string, 13> ClockLabelTexts;
  std::array<std::string, 34> MessageTexts;
  std::array<std::string, 12> MessageTitles;
  std::string WindowCaption = "KRONOPAX";
  std::string LoadedGameText;
  // Before the delay that runs down on the clock face.
  std::string DelayCaption = "Delay ";
  std::string HelpWindowTitle;
  std::string HelpFileName;
  // The language the tables were filled in, for the numbers joined into them.
  int LanguageIndex = 2;
};

}  // namespace kronopax::clock
