// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_set.h"
#include "io/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include "temp_folder.h"

namespace kronopax::io {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Checks that a group of files in one folder is replaced as a whole or not at all. A FileSet
// collects writes and removals, and Commit carries them out through temporary files and a journal;
// RecoverFileSets later finishes or clears what a stopped commit left. The tests fill a fresh
// folder, commit or recover, then compare the entire folder with a map of names to bytes, so a
// leftover file fails a test as surely as a wrong one.
class FileSetTest : public ::testing::Test {
 protected:
  FileSetTest() { dir = testing_support::NewTempFolder("kronopax-io"); }
  ~FileSetTest() override { fs::remove_all(dir); }

  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Every file of the folder with its bytes.
  Files Read() const {
    Files files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Folders are left out, so tests that create one have to check it separately.
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
  }
  std::string Folder() const { return dir.string(); }

  fs::path dir;
};

const Files kOld{{"game.bin", "old clock"},
                 {"game.txt", "old board"},
                 {"game.pgn", "old pgn"},
                 {"other.bin", "another game"}};
const Files kNew{{"game.bin", "new clock"},
                 {"game.txt", "new board"},
                 {"game.cgn", "new lists"},
                 {"other.bin", "another game"}};

void FillNewSet(FileSet& set) {
  set.Write("game.bin", "new clock");
  set.Write("game.txt", "new board");
  set.Write("game.cgn", "new lists");
  set.Remove("game.pgn");
}

TEST_F(FileSetTest, ACommitPutsTheWholeSetInPlaceAndLeavesNothingElse) {
  for (const auto& [name, bytes] : kOld) Put(name, bytes);
  FileSet set(Folder());
  FillNewSet(set);
  ASSERT_TRUE(set.Commit());
  EXPECT_EQ(Read(), kNew);
  // Nine steps in all. The loop in the next test relies on this count to stop a commit at each
  // one.
  EXPECT_EQ(set.StepCount(), 2 * 3 + 1 + 2);
}

// A crash after any step, then the next start: the old set or the new one.
TEST_F(FileSetTest, StoppedAfterAnyStepTheNextRecoveryGivesTheOldOrTheNewSet) {
  int steps = 0;
  {
    // Filled only to be counted and never committed.
    FileSet count(Folder());
    FillNewSet(count);
    steps = count.StepCount();
  }
  for (int k = 1; k <= steps; ++k) {
    SCOPED_TRACE("stopped after step " + std::to_string(k));
    // Each round begins with a clean folder holding the old set, so nothing from the round before
    // can help or disturb it.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : kOld) Put(name, bytes);
    {
      FileSet set(Folder());
      FillNewSet(set);
      // Also holds for the last step: when the hook stops there, Commit reports failure although
      // the new set is already in place.
      EXPECT_FALSE(set.Commit([k](int step) { return step < k; }));
    }
    RecoverFileSets(Folder());
    // The journal is step 4 (after three files); from there on the new set.
    EXPECT_EQ(Read(), k < 4 ? kOld : kNew);
    // Nothing is left to finish.
    const RecoveryReport again = RecoverFileSets(Folder());
    EXPECT_EQ(again.JournalsFinished, 0);
    EXPECT_EQ(again.TemporaryFilesRemoved, 0);
  }
}

// One new file and no removal: a plain replacement, without a journal at any
// step, and still the old file or the new one after a crash anywhere.
TEST_F(FileSetTest, ASetOfOneFileIsReplacedWithoutAJournal) {
  const Files changed{{"game.bin", "new clock"}, {"game.txt", "old board"}};
  for (int k = 1;; ++k) {
    SCOPED_TRACE("stopped after step " + std::to_string(k));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Put("game.bin", "old clock");
    Put("game.txt", "old board");
    FileSet set(Folder());
    set.Write("game.bin", "new clock");
    ASSERT_EQ(set.StepCount(), 2);
    bool journal = false;
    const bool stopped = !set.Commit([&](int step) {
      for (const auto& entry : fs::directory_iterator(dir)) {
        journal = journal || entry.path().filename().string().ends_with(".journal");
      }
      return step < k;
    });
    EXPECT_FALSE(journal);
    RecoverFileSets(Folder());
    EXPECT_EQ(Read(),
              k < 2 ? (Files{{"game.bin", "old clock"}, {"game.txt", "old board"}}) : changed);
    if (!stopped) break;
    ASSERT_LT(k, 3);
  }
}

// A file replaced again and again: each time its new bytes, beside it one
// scratch file at most (a temporary file, which a recovery removes), and
// after a crash at any step the old bytes or the new.
TEST_F(FileSetTest, AReplacingFileIsOldOrNewAfterACrashAtAnyStep) {
  const auto others = [&] {
    Files files = Read();
    files.erase("game.bin");
    return files;
  };
  Put("game.txt", "board");
  {
    ReplacingFile file(Folder() + "/game.bin");
    // The first time there is nothing to exchange with.
    ASSERT_TRUE(file.Replace("clock 0"));
    for (int i = 1; i <= 3; ++i) {
      ASSERT_TRUE(file.Replace("clock " + std::to_string(i)));
      EXPECT_EQ(Read().at("game.bin"), "clock " + std::to_string(i));
      const Files rest = others();
      ASSERT_LE(rest.size(), 2u);
      for (const auto& [name, bytes] : rest) {
        EXPECT_TRUE(name == "game.txt" || IsTemporaryFileName(name)) << name;
      }
    }
    // Longer, then shorter than what the scratch held: no tail of it stays.
    for (const std::string bytes : {"clock 4, a longer reading", "c5"}) {
      ASSERT_TRUE(file.Replace(bytes));
      EXPECT_EQ(Read().at("game.bin"), bytes);
    }
    for (int k : {1, 2}) {
      SCOPED_TRACE("stopped after step " + std::to_string(k));
      const std::string before = Read().at("game.bin");
      EXPECT_FALSE(file.Replace("cut", [k](int step) { return step < k; }));
      RecoverFileSets(Folder());
      EXPECT_EQ(Read(), (Files{{"game.bin", k < 2 ? before : "cut"}, {"game.txt", "board"}}));
      // Its scratch went with the recovery: the next replacement still works.
      ASSERT_TRUE(file.Replace("after"));
      EXPECT_EQ(Read().at("game.bin"), "after");
    }
  }
  // The scratch goes with the object.
  EXPECT_EQ(Read(), (Files{{"game.bin", "after"}, {"game.txt", "board"}}));
}

TEST_F(FileSetTest, RecoveryRemovesStrayTemporaryFilesAndDamagedJournalsOnly) {
  Put("game.bin", "clock");
  Put("game.bin.tmp-123-0", "half a clock");
  Put("game.txt.tmp-9-12", "");
  // Has one number where a temporary name needs two. The next name has a letter in place of the
  // first number, so both count as the user's files.
  Put("notes.tmp-1", "the user's");
  Put("game.tmp-x-1", "the user's");
  // Cut off: the rename has no target and the closing "end" is missing. It must be removed without
  // being carried out, and it accounts for the one failure expected below.
  Put(".kronopax-1-2.journal", "KRONOPAX FILE SET 1\nrename 3:abc");
  fs::create_directory(dir / "folder.tmp-1-1");
  const RecoveryReport report = RecoverFileSets(Folder());
  EXPECT_EQ(report.TemporaryFilesRemoved, 2);
  EXPECT_EQ(report.JournalsFinished, 0);
  EXPECT_EQ(report.Failures.size(), 1u);
  EXPECT_EQ(Read(), (Files{{"game.bin", "clock"},
                           {"notes.tmp-1", "the user's"},
                           {"game.tmp-x-1", "the user's"}}));
  EXPECT_TRUE(fs::is_directory(dir / "folder.tmp-1-1"));
  // A folder that is not there is no error.
  EXPECT_EQ(RecoverFileSets(Folder() + "/missing").Failures.size(), 0u);
}

TEST_F(FileSetTest, AJournalIsCarriedOutWithNamesOfAnyBytes) {
  // Holds a space, a line break and a colon after which a digit follows, all of which the journal
  // uses as separators. Names are read by their length, so they do no harm.
  const std::string odd = "a b\nc:3 d";
  Put(odd + ".tmp-5-5", "new");
  Put(odd, "old");
  Put("gone", "x");
  // The odd name has 9 bytes and ".tmp-5-5" adds 8, so the lengths written are 17 and 9.
  Put(".kronopax-5-5.journal", "KRONOPAX FILE SET 1\nrename " + std::to_string(odd.size() + 8) +
                                   ":" + odd + ".tmp-5-5 " + std::to_string(odd.size()) + ":" +
                                   odd + "\nremove 4:gone\nend\n");
  const RecoveryReport report = RecoverFileSets(Folder());
  EXPECT_EQ(report.JournalsFinished, 1);
  EXPECT_EQ(Read(), (Files{{odd, "new"}}));
}

TEST_F(FileSetTest, AFailedCommitLeavesTheOldSetAndNoTemporaryFile) {
  for (const auto& [name, bytes] : kOld) Put(name, bytes);
  // A folder cannot be replaced by a file, so the commit has to fail even though the other files
  // could be written.
  fs::create_directory(dir / "game.cgn");
  FileSet set(Folder());
  FillNewSet(set);
  const FileResult failed = set.Commit();
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.Reason.find("game.cgn: a folder stands in its place"), std::string::npos);
  // Equal to kOld also means that no temporary file or journal was left.
  EXPECT_EQ(Read(), kOld);

  FileSet nowhere(Folder() + "/missing");
  nowhere.Write("a", "b");
  EXPECT_FALSE(nowhere.Commit());
}

TEST_F(FileSetTest, TemporaryFileNames) {
  for (const char* name : {"a.tmp-1-2", "game.bin.tmp-12345-0", "x.tmp-0-99"}) {
    EXPECT_TRUE(IsTemporaryFileName(name)) << name;
  }
  // In turn: nothing before the suffix, no second number, an empty second number, an empty first
  // one, text after the numbers, a missing dash, and no suffix at all.
  for (const char* name :
       {".tmp-1-2", "a.tmp-1", "a.tmp-1-", "a.tmp--2", "a.tmp-1-2x", "a.tmp1-2", "a.bin"}) {
    EXPECT_FALSE(IsTemporaryFileName(name)) << name;
  }
}

}  // namespace
}  // namespace kronopax::io
