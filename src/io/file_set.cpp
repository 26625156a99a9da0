// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_set.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

namespace kronopax::io {

namespace {

namespace fs = std::filesystem;

// NewJournalName builds names from this prefix and the suffix below, and IsJournalName recognises
// them by both. Changing either means that a journal left on disk under the old pattern is no
// longer found by RecoverFileSets.
constexpr std::string_view kJournalPrefix = ".kronopax-";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kJournalHeader = "KRONOPAX FILE SET 1\n";
constexpr std::size_t kMaxJournalBytes = 1u << 20;

// The result can have a file name appended directly: "" gives "./", "games" gives "games/", and
// "games/" stays as it is. The empty case comes first because back() needs at least one character.
std::string AsFolder(std::string folder) {
  if (folder.empty()) return "./";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string ErrnoText() { return std::strerror(errno); }
std::error_code ErrnoCode() { return {errno, std::generic_category()}; }

struct Operation {
  bool rename = false;  // else a removal
  std::string from;     // the temporary file of a rename
  std::string to;       // the file put in place or removed
};

// "game.bin" becomes "8:game.bin". The length counts bytes, so a space or a newline inside a name
// is not taken for the end of it.
std::string Quoted(const std::string& name) { return std::to_string(name.size()) + ":" + name; }

// The operations keep their order, which is the order CarryOut follows. The closing "end" line
// lets ParseJournal tell a whole text from a cut one.
std::string JournalText(const std::vector<Operation>& ops) {
  std::string text(kJournalHeader);
  for (const Operation& op : ops) {
    if (op.rename) {
      text += "rename " + Quoted(op.from) + " " + Quoted(op.to) + "\n";
    } else {
      text += "remove " + Quoted(op.to) + "\n";
    }
  }
  text += "end\n";
  return text;
}

// Reads "<length>:<name>" at `at`; nothing when the text is not of that form.
std::optional<std::string> ReadQuoted(std::string_view text, std::size_t& at) {
  // At most nine digits are taken, so the length stays below 1,000,000,000 and cannot overflow.
  // With a tenth digit, `at` stands on that digit instead of the colon and the text is refused.
  std::size_t length = 0;
  std::size_t digits = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 9) {
    length = length * 10 + static_cast<std::size_t>(text[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0 || at >= text.size() || text[at] != ':') return std::nullopt;
  ++at;
  // Subtracting on the right avoids the overflow that `at + length` could have; `at` is at most
  // the text's size here, because a colon was found just before it.
  if (length == 0 || length > text.size() - at) return std::nullopt;
  std::string name(text.substr(at, length));
  at += length;
  // A journal of ours names files inside its folder only.
  if (name == "." || name == ".." || name.find('\0') != std::string::npos) return std::nullopt;
  return name;
}

// `at` moves only on a match, so ParseJournal can try one word after another at the same place. At
// the end of the text substr gives an empty view, which matches no word.
bool Expect(std::string_view text, std::size_t& at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

// The operations of a whole journal; nothing for a damaged or cut one.
std::optional<std::vector<Operation>> ParseJournal(std::string_view text) {
  std::size_t at = 0;
  if (!Expect(text, at, kJournalHeader)) return std::nullopt;
  std::vector<Operation> ops;
  while (true) {
    // "end" must be the last line: bytes after it make the journal invalid. A header followed
    // directly by "end" is valid and gives an empty list.
    if (Expect(text, at, "end\n")) return at == text.size() ? std::optional(ops) : std::nullopt;
    Operation op;
    if (Expect(text, at, "rename ")) {
      const auto from = ReadQuoted(text, at);
      if (!from || !Expect(text, at, " ")) return std::nullopt;
      const auto to = ReadQuoted(text, at);
      if (!to) return std::nullopt;
      op = {true, *from, *to};
    } else if (Expect(text, at, "remove ")) {
      const auto to = ReadQuoted(text, at);
      if (!to) return std::nullopt;
      op = {false, {}, *to};
    } else {
      return std::nullopt;
    }
    if (!Expect(text, at, "\n")) return std::nullopt;
    ops.push_back(std::move(op));
  }
}

bool IsJournalName(const std::string& name) {
  // The strict comparison asks for at least one character between prefix and suffix, and keeps the
  // two from overlapping in a short name.
  return name.size() > kJournalPrefix.size() + kJournalSuffix.size() &&
         name.starts_with(kJournalPrefix) && name.ends_with(kJournalSuffix);
}

std::string NewJournalName() {
  // The process id separates running programs and the counter separates commits within one, across
  // threads too. In process 4100 the first name is ".kronopax-4100-0.journal", the next
  // ".kronopax-4100-1.journal".
  static std::atomic<unsigned> count{0};
  return std::string(kJournalPrefix) + std::to_string(::getpid()) + "-" + std::to_string(count++) +
         std::string(kJournalSuffix);
}

// Carries out the operations that are still to do: a rename whose temporary
// file is gone was done before. Stops at the first refusal.
FileResult CarryOut(const std::string& folder, const std::vector<Operation>& ops,
                    const std::function<bool()>& stepDone) {
  for (const Operation& op : ops) {
    const std::string to = folder + op.to;
    if (op.rename) {
      const std::string from = folder + op.from;
      std::error_code ec;
      const bool pending = fs::exists(fs::symlink_status(from, ec));
      if (pending && std::rename(from.c_str(), to.c_str()) != 0) {
        // The code is taken before the message is built, since building the string may change
        // errno.
        const std::error_code code = ErrnoCode();
        return {false, to + ": cannot put the new file in place: " + ErrnoText(), code};
      }
    } else {
      std::error_code ec;
      const fs::file_status entry = fs::symlink_status(to, ec);
      // Only files go: a folder of that name (or a link to one) is no file of
      // the set.
      const bool file = fs::is_regular_file(entry) ||
                        (fs::is_symlink(entry) && fs::is_regular_file(fs::status(to, ec)));
      // A file that vanished between the check and the unlink counts as removed, so carrying out
      // the same journal twice does no harm here.
      if (file && ::unlink(to.c_str()) != 0 && errno != ENOENT) {
        const std::error_code code = ErrnoCode();
        return {false, to + ": cannot remove it: " + ErrnoText(), code};
      }
    }
    if (stepDone && !stepDone())
      return {false, "stopped", std::make_error_code(std::errc::interrupted)};
  }
  // The renames and removals have to reach the disk before the caller deletes the journal;
  // otherwise a power cut could lose both the changes and the record of them.
  FlushFolder(folder);
  return {};
}

}  // namespace

FileSet::FileSet(std::string folder) : folder_(AsFolder(std::move(folder))) {}

FileSet::~FileSet() {
  // committed_ is set once the temporary files are no longer this object's to delete: the journal
  // names them, a single file is being put in place, or the hook stopped the commit.
  if (committed_) return;
  for (const NewFile& file : files_) {
    if (!file.staged.empty()) ::unlink(file.staged.c_str());
  }
}

void FileSet::Write(const std::string& fileName, std::string bytes) {
  files_.push_back({fileName, std::move(bytes), {}});
}

void FileSet::Remove(const std::string& fileName) { removals_.push_back(fileName); }

int FileSet::StepCount() const {
  if (files_.size() == 1 && removals_.empty()) return 2;
  // Each new file counts twice, once staged and once renamed; the 2 added are the journal's
  // writing and its removal. Two files and one removal give 2*2 + 1 + 2 = 7. This has to match the
  // stepDone calls in Commit.
  return static_cast<int>(2 * files_.size() + removals_.size()) + 2;
}

FileResult FileSet::Commit(const StepHook& hook) {
  int step = 0;
  bool stopped = false;
  // A stop leaves everything as a crash would, temporary files included.
  const auto stepDone = [&] {
    ++step;
    if (hook && !hook(step)) {
      // `stopped` lets Commit tell a stop inside CarryOut from a real failure, and committed_
      // keeps the destructor from deleting the temporary files.
      stopped = committed_ = true;
      return false;
    }
    return true;
  };
  const auto stoppedResult = [&] {
    return FileResult{false, "stopped after step " + std::to_string(step),
                      std::make_error_code(std::errc::interrupted)};
  };

  // Found now, not when the set is put in place half done.
  for (const NewFile& file : files_) {
    std::error_code ec;
    if (fs::is_directory(folder_ + file.name, ec)) {
      return {false, folder_ + file.name + ": a folder stands in its place",
              std::make_error_code(std::errc::is_a_directory)};
    }
  }
  for (NewFile& file : files_) {
    const std::string path = folder_ + file.name;
    // A failure here returns with committed_ still false, so the destructor deletes what was
    // staged so far and the old files stay untouched.
    FileResult staged =
        StageFile(path, std::vector<uint8_t>(file.bytes.begin(), file.bytes.end()), file.staged);
    if (!staged) {
      staged.Reason = path + ": " + staged.Reason;
      return staged;
    }
    if (!stepDone()) return stoppedResult();
  }

  if (files_.size() == 1 && removals_.empty()) {
    committed_ = true;
    if (FileResult put = CommitStagedFile(files_[0].staged, folder_ + files_[0].name); !put) {
      put.Reason = folder_ + files_[0].name + ": " + put.Reason;
      return put;
    }
    if (!stepDone()) return stoppedResult();
    return {};
  }

  std::vector<Operation> ops;
  for (const NewFile& file : files_) {
    // The journal holds bare file names, as CarryOut puts the folder in front of them.
    ops.push_back({true, fs::path(file.staged).filename().string(), file.name});
  }
  for (const std::string& name : removals_) ops.push_back({false, {}, name});
  const std::string journal = folder_ + NewJournalName();
  const std::string text = JournalText(ops);
  if (FileResult written =
          ReplaceFileAtomically(journal, std::vector<uint8_t>(text.begin(), text.end()));
      !written) {
    written.Reason = journal + ": " + written.Reason;
    return written;
  }
  // From here on the journal owns the temporary files.
  committed_ = true;
  if (!stepDone()) return stoppedResult();

  if (FileResult done = CarryOut(folder_, ops, stepDone); !done) {
    if (stopped) return stoppedResult();
    // The journal stays: the next recovery tries again.
    return done;
  }
  ::unlink(journal.c_str());
  // This second flush makes the journal's own removal last. A journal that came back after a power
  // cut would be carried out again: its renames would be skipped, but its removals repeated.
  FlushFolder(folder_);
  if (!stepDone()) return stoppedResult();
  return {};
}

bool IsTemporaryFileName(const std::string& fileName) {
  // "game.bin.tmp-4100-0" passes: the last ".tmp-" is at 8, digits run from 13 to 17, a dash
  // follows, and digits run from 18 to the end at 19. A name that starts with ".tmp-" has nothing
  // before it and is refused.
  const std::size_t tmp = fileName.rfind(".tmp-");
  if (tmp == std::string::npos || tmp == 0) return false;
  std::size_t at = tmp + 5;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[at]))) ++at;
    return at > start;
  };
  if (!digits() || at >= fileName.size() || fileName[at] != '-') return false;
  ++at;
  return digits() && at == fileName.size();
}

RecoveryReport RecoverFileSets(const std::string& folderPath) {
  RecoveryReport report;
  const std::string folder = AsFolder(folderPath);
  // Names are collected first and acted on after the loop, because a directory iterator need not
  // reflect files renamed or deleted while it runs.
  std::vector<std::string> journals, temporaries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code lets an entry whose type cannot be read be skipped without ending the
    // loop, which stops on `ec`.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (IsJournalName(name)) journals.push_back(name);
    if (IsTemporaryFileName(name)) temporaries.push_back(name);
  }
  // After a listing that broke off, a journal may have gone unseen, and deleting the temporary
  // files it names would make its set impossible to finish.
  if (ec) return report;

  // Temporary files named by journals that could not be carried out; deleting them would make the
  // next try take their renames for done.
  std::set<std::string> kept;
  for (const std::string& name : journals) {
    const std::string path = folder + name;
    const std::vector<uint8_t> bytes = ReadFileStart(path, kMaxJournalBytes);
    const auto ops =
        ParseJournal(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // A journal is put in place whole; one that does not read is none of
    // ours: it goes, and the temporary files with it.
    if (ops) {
      if (FileResult done = CarryOut(folder, *ops, {}); !done) {
        report.Failures.push_back(done.Reason);
        for (const Operation& op : *ops) {
          if (op.rename) kept.insert(op.from);
        }
        continue;
      }
      ++report.JournalsFinished;
    } else {
      report.Failures.push_back(path + ": not a journal of a file set; removed");
    }
    ::unlink(path.c_str());
  }
  // This runs after the journals, whose renames have used up their temporary files. Those names
  // are still in the list, but their unlink fails and they are not counted.
  for (const std::string& name : temporaries) {
    if (kept.count(name) != 0) continue;
    if (::unlink((folder + name).c_str()) == 0) ++report.TemporaryFilesRemoved;
  }
  // A folder with nothing to finish (every start but one after a crash) is
  // left as it is, without waiting for the disk.
  if (!journals.empty() || !temporaries.empty()) FlushFolder(folder);
  return report;
}

}  // namespace kronopax::io
