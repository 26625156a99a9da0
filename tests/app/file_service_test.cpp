// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/file_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kronopax::services {
namespace {

namespace fs = std::filesystem;

// Runs the file service on a folder of its own under the system's temporary directory and compares
// the log as exact text. SetUp removes and recreates that folder before a test, and TearDown
// deletes it afterwards. Service builds the object under test with a fixed version and a fixed
// time, so the expected entries can be written as literals. Read then fetches the file for the
// comparison.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kronopax_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run with the same seed and test name would turn the first entry into
    // an append.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Read(const fs::path& p) {
    // Binary mode keeps each \r\n as written, where text mode may convert it.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  FileService Service(const fs::path& folder) {
    return FileService(folder.string() + "/", (folder / "KRONOPAX.log").string(), "4.0.0",
                       [] { return std::string("17.12.2026 11:30:05"); });
  }
  fs::path root_;
};

TEST_F(LogTest, FirstEntryCreatesTheFileWithTheSoftwareLineLaterEntriesAppend) {
  FileService files = Service(root_);
  files.WriteLog(43716);
  EXPECT_EQ(Read(root_ / "KRONOPAX.log"),
            "#Software: KRONOPAX\r\n#Version: 4.0.0\r\n#Date: 17.12.2026 11:30:05\r\n"
            "#Message: 43716\r\n#\r\n");
  files.WriteLog(43528);
  EXPECT_EQ(Read(root_ / "KRONOPAX.log"),
            "#Software: KRONOPAX\r\n#Version: 4.0.0\r\n#Date: 17.12.2026 11:30:05\r\n"
            "#Message: 43716\r\n#\r\n"
            "#Version: 4.0.0\r\n#Date: 17.12.2026 11:30:05\r\n#Message: 43528\r\n#\r\n");
  EXPECT_EQ(files.LastLogVersion(), "4.0.0");
}

TEST_F(LogTest, AnEntryWithDetailKeepsItOnOneLine) {
  FileService files = Service(root_);
  // \r and \n each become a space, hence the two spaces before "forged"; the detail cannot start a
  // log line of its own.
  files.WriteLog(47015, "White 0:05:00 -> 0:07:00\r\nforged");
  EXPECT_EQ(Read(root_ / "KRONOPAX.log"),
            "#Software: KRONOPAX\r\n#Version: 4.0.0\r\n#Date: 17.12.2026 11:30:05\r\n"
            "#Message: 47015\r\n#Detail: White 0:05:00 -> 0:07:00  forged\r\n#\r\n");
}

TEST_F(LogTest, MissingFolderDisablesTheLogSilently) {
  FileService files = Service(root_ / "absent");
  files.WriteLog(43786);
  EXPECT_FALSE(fs::exists(root_ / "absent"));
}

TEST_F(LogTest, QueriesGiveNeutralResultsOnBadPaths) {
  FileService files = Service(root_);
  EXPECT_FALSE(files.FolderExists(""));
  EXPECT_FALSE(files.FileExists(""));
  EXPECT_TRUE(files.FolderExists(root_.string() + "/"));
  EXPECT_FALSE(files.FileExists(root_.string()));
  // Three missing levels are made in one call, with a trailing slash on the path.
  files.CreateFolder((root_ / "a" / "b" / "c").string() + "/");
  EXPECT_TRUE(files.FolderExists((root_ / "a" / "b" / "c").string()));
}

}  // namespace
}  // namespace kronopax::services
