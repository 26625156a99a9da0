// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the buttons of message boxes, the print dialog, the menus
// of text boxes and scroll bars) in the program's language, from the
// translations installed with Qt (qtbase_fr, qtbase_tr).

#include <QTranslator>

#include "texts/program_language.h"

namespace kronopax::services {

class QtTranslations {
 public:
  QtTranslations() = default;
  QtTranslations(const QtTranslations&) = delete;
  QtTranslations& operator=(const QtTranslations&) = delete;
  ~QtTranslations();

  // Puts Qt's texts in the language of `languageIndex` (1 Turkish, 2 English,
  // 3 French). English is Qt's own; a translation that is not installed
  // leaves Qt's texts in English. Choosing the language in use does nothing.
  void Use(int languageIndex);
  // Qt's texts in the program's language from now on, whenever it changes.
  void Follow(const texts::ProgramLanguage& language);
  // The language whose translation is installed, 2 while Qt speaks English.
  int InUse() const { return inUse_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
  int inUse_ = 2;
  Subscription following_;
};

}  // namespace kronopax::services
