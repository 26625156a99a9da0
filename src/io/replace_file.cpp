// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kronopax::io {

namespace {

// A failure named by `what` and the error in errno.
FileResult Failed(const std::string& what) {
  // Saved first, because building the message may itself change errno.
  const int error = errno;
  return FileResult{false, what + ": " + std::strerror(error),
                    std::error_code(error, std::generic_category())};
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes: if 6 of 10 are accepted, the next round offers the
    // remaining 4. Empty input skips the loop and succeeds.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so one is supplied for the message Failed builds.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other writer picks: this process and a running count.
std::string TemporaryName(const std::string& path) {
  // A file left by an earlier process with the same id can still hold the name, so StageFile opens
  // with O_EXCL and retries with the next count.
  static std::atomic<unsigned> count{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

}  // namespace

FileResult StageFile(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string& staged) {
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(path);
    // 0666 so that the umask decides, as for any file the user creates.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; a different error would meet the next name
    // too.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failed("cannot create a temporary file beside it");

  FileResult failure;
  if (!WriteAll(fd, bytes)) {
    failure = Failed("cannot write the temporary file");
  } else if (::fsync(fd) != 0) {
    failure = Failed("cannot flush the temporary file");
  }
  // The descriptor is closed in every case, but a close error is reported only when no earlier
  // failure would be hidden by it.
  if (::close(fd) != 0 && failure) failure = Failed("cannot close the temporary file");
  if (!failure) {
    ::unlink(temporary.c_str());
    return failure;
  }
  // Set only on success, so a caller that finds it empty has no file to remove.
  staged = temporary;
  return {};
}

FileResult CommitStagedFile(const std::string& staged, const std::string& path) {
  if (::rename(staged.c_str(), path.c_str()) != 0) {
    // Built before the unlink, which could overwrite errno.
    const FileResult failed = Failed("cannot rename the temporary file over it");
    ::unlink(staged.c_str());
    return failed;
  }
  // Make the rename itself durable; the data is safe either way.
  FlushFolder(std::filesystem::path(path).parent_path().string());
  return {};
}

void FlushFolder(const std::string& folder) {
  // An empty folder stands for the current one, as parent_path gives "" for a bare file name.
  const int dirFd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

FileResult ReplaceFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string staged;
  if (FileResult result = StageFile(path, bytes, staged); !result) return result;
  return CommitStagedFile(staged, path);
}

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() { DropScratch(); }

void ReplacingFile::DropScratch() {
  if (!scratch_.empty()) ::unlink(scratch_.c_str());
  scratch_.clear();
}

FileResult ReplacingFile::Replace(const std::string& bytes,
                                  const std::function<bool(int step)>& stepDone) {
  const auto stopped = [] {
    return FileResult{false, "stopped", std::make_error_code(std::errc::interrupted)};
  };
  // The scratch is written in place; any trouble with it and it goes. It is
  // cut only when it was longer, and only its bytes and size are made
  // durable (fdatasync): a second's copy of the same length then frees and
  // takes no blocks, and leaves the one journal commit to the folder's flush.
  std::string staged;
  if (!scratch_.empty()) {
    const int fd = ::open(scratch_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    const auto size = static_cast<off_t>(data.size());
    struct stat before {};
    bool written = fd >= 0 && ::fstat(fd, &before) == 0 && WriteAll(fd, data) &&
                   (before.st_size <= size || ::ftruncate(fd, size) == 0) && ::fdatasync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (written) {
      staged = scratch_;
    } else {
      DropScratch();
    }
  }
  if (staged.empty()) {
    if (FileResult result =
            StageFile(path_, std::vector<uint8_t>(bytes.begin(), bytes.end()), staged);
        !result) {
      return result;
    }
  }
  // From here the staged file is the scratch, or the file itself.
  scratch_ = staged;
  if (stepDone && !stepDone(1)) return stopped();

  if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) != 0) {
    // No file to exchange with yet, or a file system without the exchange.
    scratch_.clear();
    if (FileResult put = CommitStagedFile(staged, path_); !put) return put;
  } else {
    FlushFolder(std::filesystem::path(path_).parent_path().string());
  }
  if (stepDone && !stepDone(2)) return stopped();
  return {};
}

std::vector<uint8_t> ReadFileStart(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::vector<uint8_t> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  // A file shorter than the limit ends the read early, and gcount tells how many bytes really
  // arrived.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace kronopax::io
