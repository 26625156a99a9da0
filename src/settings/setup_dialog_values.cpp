// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/setup_dialog_values.h"

namespace kronopax::settings {

// The switches mirror each other: language 3 goes to position 1 and back to 3. Other numbers fall
// to English, and the preset changes just the language position of a default-made value.
int32_t LanguageComboPosition(int32_t languageIndex) {
  switch (languageIndex) {
    case 3:
      return 1;
    case 1:
      return 2;
    default:
      return 0;
  }
}

int32_t LanguageOfComboPosition(int32_t position) {
  switch (position) {
    case 1:
      return 3;
    case 2:
      return 1;
    default:
      return 2;
  }
}

SetupDialogValues DefaultSetupValues(int32_t languageIndex) {
  SetupDialogValues values;
  values.LanguageCombo = LanguageComboPosition(languageIndex);
  return values;
}

}  // namespace kronopax::settings
