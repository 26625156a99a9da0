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
  std::string ResultPad7 = std::string(7, ' ');    // before "1/2-1/2" in a move-list row
  std::string ResultPad10 = std::string(10, ' ');  // before "1-0" and "0-1"
  std::string ProductName;
  bool OtherInstanceFound = false;
  std::string OsName;
  Rgb FormBackColour{191, 191, 191};
  int ClockWindowHeight = 4275;  // outer height of the clock window, twips
  AppPaths Paths;
  texts::ProgramLanguage Language;
};

}  // namespace kronopax::app
