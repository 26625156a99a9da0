// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/program_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace kronopax::services {

QFunctionPointer ResolveProgramModule(const QString& file, const char* symbol) {
  const QString programDir = QCoreApplication::applicationDirPath();
  QStringList folders{programDir + QStringLiteral("/" KRONOPAX_MODULES_FROM_BIN "/")};
  // The build tree only for a program that runs from it: an installed
  // program never loads code from a folder its build happened to use.
  if (programDir.startsWith(QStringLiteral(KRONOPAX_BUILD_TREE "/"))) {
    folders.append(QStringLiteral(KRONOPAX_MODULES_BUILT "/"));
  }
  for (const QString& folder : folders) {
    if (!QFileInfo::exists(folder + file)) continue;
    // The library stays loaded when `module` goes.
    QLibrary module(folder + file);
    if (QFunctionPointer function = module.resolve(symbol)) return function;
  }
  return nullptr;
}

}  // namespace kronopax::services
