// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/stored_language.h"

namespace kronopax::settings {

LocateResult ReloadLanguage(SettingsStore& store, texts::ProgramLanguage& language) {
  // Starts from the language in force, so a load that leaves `index` untouched makes Set change
  // nothing.
  int32_t index = language.Index();
  LocateResult located = store.LoadLanguage(index);
  language.Set(index);
  return located;
}

}  // namespace kronopax::settings
