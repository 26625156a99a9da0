// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/app_paths.h"

namespace kronopax::app {
namespace {

// Builds the paths from base folders with no, one and three trailing slashes and expects identical
// results, since later code can append a file name directly.
TEST(AppPaths, XdgFoldersEachEndInExactlyOneSlash) {
  for (const char* suffix : {"", "/", "///"}) {
    const std::string s(suffix);
    const AppPaths p = BuildAppPaths("/home/u/.local/share" + s, "/home/u/.local/state" + s,
                                     "/home/u/.config" + s);
    EXPECT_EQ(p.SavedGamesFolder, "/home/u/.local/share/kronopax/SavedGames/");
    EXPECT_EQ(p.LogFolder, "/home/u/.local/state/kronopax/LogFiles/");
    EXPECT_EQ(p.LogFilePath, "/home/u/.local/state/kronopax/LogFiles/KRONOPAX.log");
    EXPECT_EQ(p.SettingsFolder, "/home/u/.config/kronopax/");
    EXPECT_EQ(p.SettingsFile, "/home/u/.config/kronopax/KRONOPAX.dat");
  }
  // The root is the edge case: stripping its slash must not leave an empty path.
  EXPECT_EQ(AsFolder("/"), "/");
  EXPECT_EQ(AsFolder("a//"), "a/");
}

}  // namespace
}  // namespace kronopax::app
