// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_paths.h"

namespace kronopax::app {

// Stripping stops at one character, so "///" shrinks to "/" and gets no second slash. An empty
// string also comes back as "/", which puts the paths built from it under the root.
std::string AsFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder.push_back('/');
  return folder;
}

AppPaths BuildAppPaths(const std::string& dataHome, const std::string& stateHome,
                       const std::string& configHome) {
  AppPaths p;
  // AsFolder has settled the trailing slash, so plain joining is enough here.
  p.SavedGamesFolder = AsFolder(dataHome) + "kronopax/SavedGames/";
  const std::string stateFolder = AsFolder(stateHome) + "kronopax/";
  p.LogFolder = stateFolder + "LogFiles/";
  p.LogFilePath = p.LogFolder + "KRONOPAX.log";
  p.SettingsFolder = AsFolder(configHome) + "kronopax/";
  p.SettingsFile = p.SettingsFolder + "KRONOPAX.dat";
  p.LockFilePath = stateFolder + "KRONOPAX.lock";
  p.RecoveryFolder = stateFolder + "Recovery/";
  return p;
}

}  // namespace kronopax::app
