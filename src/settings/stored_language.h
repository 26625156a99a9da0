// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's language as the settings file stores it (slot 300). Every
// window's load reads it anew, so that a language chosen in the setup dialog
// reaches the windows opened after it.

#include "settings/settings_store.h"
#include "texts/program_language.h"

namespace kronopax::settings {

// Sets `language` to the stored one. Should the settings file have gone,
// the language in force stays and the result says why.
[[nodiscard]] LocateResult ReloadLanguage(SettingsStore& store, texts::ProgramLanguage& language);

}  // namespace kronopax::settings
