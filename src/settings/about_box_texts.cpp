// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/about_box_texts.h"

#include "texts/text_bases.h"

namespace kronopax::settings {

AboutBoxTexts LoadAboutBox(SettingsStore& store, const texts::TextTable& table, int& languageIndex,
                           const VersionInfo& version) {
  // A file that has gone leaves the language in force.
  (void)store.LoadLanguage(languageIndex);
  AboutBoxTexts texts;
  for (std::size_t i = 0; i < texts.CaptionLabels.size(); ++i) {
    texts.CaptionLabels[i] =
        texts::CaptionText(table.Lookup(texts::kAboutCaptions[i], languageIndex));
  }
  texts.Values = {version.Notice, version.ProductName, version.Version, version.Trademarks};
  return texts;
}

}  // namespace kronopax::settings
