// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process-wide state of the application core, created by the start routine
// and handed to whoever needs it.

#include <string>

#include "app/app_paths.h"
#include "app/os_name.h"
#include "texts/program_language.h"

namespace kronopax::app {

struct AppState {
  bool OtherInstanceFound = false;
  std::string OsName;
  Rgb FormBackColour{191, 191, 191};
  AppPaths Paths;
  texts::ProgramLanguage Language;
};

}  // namespace kronopax::app
