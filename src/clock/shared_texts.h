// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The localised text tables that several windows read, filled once by the
// clock window's ApplyTexts in the language of the start.

#include <array>
#include <cstddef>
#include <string>

#include "texts/text_bases.h"

namespace kronopax::clock {

// A table of N texts read by entry name; `values` is the table in entry order.
template <typename Entry, std::size_t N>
struct EntryTexts {
  std::array<std::string, N> values;

  std::string& operator[](Entry e) { return values[static_cast<std::size_t>(e)]; }
  const std::string& operator[](Entry e) const { return values[static_cast<std::size_t>(e)]; }
};

struct SharedTexts {
  EntryTexts<texts::ClockLabel, texts::kClockLabelTexts.size()> ClockLabelTexts;
  EntryTexts<texts::MessageText, texts::kMessageTexts.size()> MessageTexts;
  EntryTexts<texts::MessageTitle, texts::kMessageTitles.size()> MessageTitles;
  std::string WindowCaption = "KRONOPAX";
  std::string LoadedGameText;
  // Before the delay that runs down on the clock face.
  std::string DelayCaption = "Delay ";
  std::string HelpWindowTitle;
  // The language the tables were filled in, for the numbers joined into them.
  int LanguageIndex = 2;
};

}  // namespace kronopax::clock
