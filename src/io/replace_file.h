// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reads and writes for files that hold a user's data.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace kronopax::io {

// Whether a file operation worked, and if not, why: a few words for the log
// and the system's error code, which a notice names in the user's language.
struct FileResult {
  bool Ok = true;
  std::string Reason;
  std::error_code Error;
  explicit operator bool() const { return Ok; }
};

// Replaces the file at `path` by `bytes`: they go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the old file,
// so a crash at any moment leaves either the old file or the new one whole.
// The folder must exist.
[[nodiscard]] FileResult ReplaceFileAtomically(const std::string& path,
                                               const std::vector<uint8_t>& bytes);

// The two halves of a replacement, for a set of files that should change
// together: StageFile writes and flushes `bytes` to a temporary file beside
// `path` and names it in `staged`; CommitStagedFile renames it over `path`
// (and removes it when that fails). A staged file never committed must be
// removed by the caller.
[[nodiscard]] FileResult StageFile(const std::string& path, const std::vector<uint8_t>& bytes,
                                   std::string& staged);
[[nodiscard]] FileResult CommitStagedFile(const std::string& staged, const std::string& path);

// One file replaced again and again, each time as ReplaceFileAtomically
// does, but without creating or freeing a file after the first time: the
// new bytes are written over a scratch file beside it and flushed, and one
// rename exchanges the two names (the folder flushed after it), so that the
// replaced file becomes the next scratch. A crash leaves the file old or new
// and whole; the scratch is named as a temporary file, which the next
// RecoverFileSets removes. Where the exchange is refused, or the scratch is
// gone, a replacement falls back to a plain one.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();  // removes the scratch

  // After each of its two steps (the bytes written aside, the exchange)
  // `stepDone`, when given, says whether to go on; false stops the
  // replacement there, as a crash would.
  [[nodiscard]] FileResult Replace(const std::string& bytes,
                                   const std::function<bool(int step)>& stepDone = {});
  // Removes the scratch (before the file itself goes).
  void DropScratch();

 private:
  std::string path_;
  std::string scratch_;  // empty: none yet
};

// Flushes the folder's entries to disk, so that renames and removals in it
// survive a power cut; a folder that refuses this changes nothing.
void FlushFolder(const std::string& folder);

// At most the first `limit` bytes of the file; nothing when it cannot be read.
std::vector<uint8_t> ReadFileStart(const std::string& path, std::size_t limit);

}  // namespace kronopax::io
