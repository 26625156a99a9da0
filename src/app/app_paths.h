// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folders and files. Every folder path ends in exactly one "/".

#include <string>

namespace kronopax::app {

struct AppPaths {
  std::string SavedGamesFolder;  // <data home>/kronopax/SavedGames/
  std::string LogFolder;         // <state home>/kronopax/LogFiles/
  std::string LogFilePath;       // LogFolder + "KRONOPAX.log"
  std::string SettingsFolder;    // <config home>/kronopax/
  std::string SettingsFile;      // SettingsFolder + "KRONOPAX.dat"
  std::string LockFilePath;      // <state home>/kronopax/KRONOPAX.lock
  std::string RecoveryFolder;    // <state home>/kronopax/Recovery/
};

// The folder with every trailing "/" replaced by exactly one.
std::string AsFolder(std::string folder);

// From the three XDG base folders (with or without a trailing "/").
AppPaths BuildAppPaths(const std::string& dataHome, const std::string& stateHome,
                       const std::string& configHome);

}  // namespace kronopax::app
