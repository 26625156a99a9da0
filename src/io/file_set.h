// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of files in one folder replaced as one: after a crash at any instant
// a reader finds either every old file or every new one, never a mix.
//
// Commit goes in steps:
//   1. each new file is written to a temporary file beside its place and
//      flushed to disk (one step per file);
//   2. a journal naming every rename and removal still to do is written
//      atomically (write aside, flush, rename, flush the folder);
//   3. the renames and then the removals are carried out (one step each);
//   4. the folder is flushed and the journal removed (the last step).
// A crash before the journal is in place leaves only temporary files, which
// the next RecoverFileSets removes: the old set stands. A crash after it
// leaves a journal, which RecoverFileSets carries out to the end: the new
// set stands. The program calls RecoverFileSets at start-up and before it
// lists a folder, so nothing is read in between.
//
// A set of one new file and no removal needs no journal, its rename being
// atomic: it is written aside and flushed (step 1), then renamed over its
// place and the folder flushed (step 2), as ReplaceFileAtomically does.
//
// Journal "<folder>/.kronopax-<pid>-<n>.journal", text:
//   KRONOPAX FILE SET 1
//   rename <length>:<temporary name> <length>:<file name>
//   remove <length>:<file name>
//   end
// Names are file names inside the folder; the lengths make any byte safe.

#include <functional>
#include <string>
#include <vector>

#include "io/replace_file.h"

namespace kronopax::io {

// Called after each step of a commit with the number of the step just done
// (1, 2, ...); returning false stops the commit there, as a crash would: no
// clean-up follows. Tests use it to stop at every step in turn.
using StepHook = std::function<bool(int step)>;

class FileSet {
 public:
  // Every file of the set lives in `folder` (with or without a final "/").
  explicit FileSet(std::string folder);
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  // Temporary files of a commit that failed or never ran are removed.
  ~FileSet();

  // `fileName` is to hold `bytes`.
  void Write(const std::string& fileName, std::string bytes);
  // `fileName` is to be gone (nothing happens if it is not there).
  void Remove(const std::string& fileName);

  // Puts the whole set in place. On failure the result names the file and
  // the reason; a failure before the journal is written leaves every file as
  // it was, one after it (a rename refused half way) leaves the journal for
  // RecoverFileSets to finish.
  [[nodiscard]] FileResult Commit(const StepHook& hook = {});

  // The number of steps a commit of this set takes.
  int StepCount() const;

 private:
  struct NewFile {
    std::string name, bytes, staged;
  };
  std::string folder_;
  std::vector<NewFile> files_;
  std::vector<std::string> removals_;
  bool committed_ = false;
};

struct RecoveryReport {
  int JournalsFinished = 0;
  int TemporaryFilesRemoved = 0;
  // Journals that could not be carried out (a rename refused): they stay,
  // with the files they name, for the next try.
  std::vector<std::string> Failures;
};

// Finishes every journal in `folder` and removes the temporary files that no
// remaining journal names. A folder that cannot be read is left alone.
RecoveryReport RecoverFileSets(const std::string& folder);

// Whether `fileName` has the form of a temporary file of a replacement
// ("<name>.tmp-<digits>-<digits>").
bool IsTemporaryFileName(const std::string& fileName);

}  // namespace kronopax::io
