// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/program_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace kronopax::services {

QFunctionPointer ResolveProgramModule(const QString& file, const char* symbol) {
  const QString installed =
      QCoreApplication::applicationDirPath() + QStringLiteral("/" KRONOPAX_MODULES_FROM_BIN "/");
  for (const QString& folder : {installed, QStringLiteral(KRONOPAX_MODULES_BUILT "/")}) {
    if (!QFileInfo::exists(folder + file)) continue;
    // The library stays loaded when `module` goes.
    QLibrary module(folder + file);
    if (QFunctionPointer function = module.resolve(symbol)) return function;
  }
  return nullptr;
}

}  // namespace kronopax::services
