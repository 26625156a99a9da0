// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the About box shows: four caption labels in the stored language and
// the program's own version information beside them, which no language
// changes.

#include <array>
#include <string>

#include "settings/settings_store.h"
#include "texts/program_language.h"
#include "texts/text_table.h"

namespace kronopax::settings {

// The program's version information, as the executable carries it.
struct VersionInfo {
  std::string Notice;  // the notice of rights
  std::string ProductName;
  std::string Version;     // major.minor.revision
  std::string Trademarks;  // the trademark notice
};

struct AboutBoxTexts {
  // "Copyright Notice :", "Program Name :", "Version :", "Legal Trademarks :".
  std::array<std::string, 4> CaptionLabels;
  // Beside them: the notice, the name, the version, the trademarks.
  std::array<std::string, 4> Values;
};

// The About box's load: ReloadLanguage first (`language` becomes the
// stored language), then the captions in it.
AboutBoxTexts LoadAboutBox(SettingsStore& store, const texts::TextTable& table,
                           texts::ProgramLanguage& language, const VersionInfo& version);

}  // namespace kronopax::settings
