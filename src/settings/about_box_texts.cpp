// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/about_box_texts.h"

#include "settings/stored_language.h"
#include "texts/text_bases.h"

namespace kronopax::settings {

// Fills the About box's texts, reloading the language first because its index selects every
// caption looked up afterwards.
AboutBoxTexts LoadAboutBox(SettingsStore& store, const texts::TextTable& table,
                           texts::ProgramLanguage& language, const VersionInfo& version) {
  // A file that has gone leaves the language in force.
  (void)ReloadLanguage(store, language);
  AboutBoxTexts texts;
  for (std::size_t i = 0; i < texts.CaptionLabels.size(); ++i) {
    texts.CaptionLabels[i] =
        texts::CaptionText(table.Lookup(texts::kAboutCaptions[i], language.Index()));
  }
  // Must keep the order of kAboutCaptions, since label and value pair by index: both have the
  // version at 2.
  texts.Values = {version.Notice, version.ProductName, version.Version, version.Trademarks};
  return texts;
}

}  // namespace kronopax::settings
