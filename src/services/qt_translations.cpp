// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace kronopax::services {

// Keeps at most one Qt translation installed: Follow applies the current language and passes later
// changes to Use, while installed_ records whether there is a translator to remove.
QtTranslations::~QtTranslations() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void QtTranslations::Follow(const texts::ProgramLanguage& language) {
  Use(language.Index());
  following_ = language.Follow([this](int index) { Use(index); });
}

void QtTranslations::Use(int languageIndex) {
  const char* code = languageIndex == 1 ? "tr" : languageIndex == 3 ? "fr" : nullptr;
  if (code == nullptr) languageIndex = 2;
  if (languageIndex == inUse_) return;
  if (installed_) {
    QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
  }
  // Set before loading, so a failed load leaves 2 here and a later Use(3) tries again instead of
  // returning early.
  inUse_ = 2;
  if (code == nullptr) return;
  if (translator_.load(QStringLiteral("qtbase_") + QLatin1String(code),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(&translator_)) {
    installed_ = true;
    inUse_ = languageIndex;
  }
}

}  // namespace kronopax::services
