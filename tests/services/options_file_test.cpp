// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/options_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

namespace kronopax::services {
namespace {

using settings::ProgramOptions;
using settings::WindowSize;

// Runs the options through real files, each test in a temporary folder of its own: a missing file,
// a full round trip, damaged text and a folder that cannot be made. PathIn gives the place where
// the tests write and LoadOptions reads.
std::string PathIn(const QTemporaryDir& dir) {
  return OptionsFilePath(dir.path().toStdString() + "/");
}

TEST(OptionsFile, AMissingFileGivesTheDefaultsAndASavedOneComesBack) {
  QTemporaryDir dir;
  const std::string path = PathIn(dir);
  EXPECT_EQ(LoadOptions(path), ProgramOptions{});

  ProgramOptions o;
  o.ClockWindowSize = {1202, 560};
  o.ScoreSheetWindowSize = {900, 700};
  o.ClockFullScreen = true;
  o.LowTimeThresholdSeconds = 0;
  o.LowTimeSound = true;
  // The space and the non-ASCII letter must survive the round trip too.
  o.LivePgnPath = "/tmp/live game é.pgn";
  ASSERT_TRUE(SaveOptions(path, o));
  EXPECT_EQ(LoadOptions(path), o);
}

TEST(OptionsFile, DamagedValuesGiveTheirDefaultsOrTheNearestValueInRange) {
  struct Case {
    const char* text;
    ProgramOptions expected;
  };
  // A number out of range moves to the nearest limit, so 1000 gives the maximum and -3 gives 0,
  // while "ten" is no number and gives the default.
  ProgramOptions high;
  high.LowTimeThresholdSeconds = ProgramOptions::kMaxLowTimeThresholdSeconds;
  ProgramOptions off;
  off.LowTimeThresholdSeconds = 0;
  const Case cases[] = {
      {"[windows]\nclock_size=abc\nscore_sheet_size=-5x7\n", {}},
      {"[windows]\nclock_size=99999x99999\nclock_full_screen=maybe\n", {}},
      {"[clock]\nlow_time_threshold_s=1000\n", high},
      {"[clock]\nlow_time_threshold_s=-3\n", off},
      {"[clock]\nlow_time_threshold_s=ten\n", {}},
      {"\xff\xfe\x00garbage\n[[[\n=\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QTemporaryDir dir;
    const std::string path = PathIn(dir);
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadOptions reads it.
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(LoadOptions(path), c.expected);
  }
}

TEST(OptionsFile, ASaveWhereAFileBlocksTheFolderSaysItFailed) {
  QTemporaryDir dir;
  const std::string blocker = dir.path().toStdString() + "/blocker";
  std::ofstream(blocker) << "a file, not a folder";
  // A path through a regular file fails for root as well, which a folder without write permission
  // would not.
  EXPECT_FALSE(SaveOptions(blocker + "/kronopax.conf", {}));
}

}  // namespace
}  // namespace kronopax::services
