// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kronopax::services {

InstanceLock::InstanceLock(std::string lockFilePath) : path_(std::move(lockFilePath)) {}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::Acquire() {
  if (held_) return true;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // The lock cannot be opened at all (no folder, no rights): no instance can
  // hold it either, so refusing to start would only lock the user out.
  if (fd_ < 0) return true;
  int locked = 0;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    held_ = true;
    return true;
  }
  // Only another holder refuses the start; a file system without locks
  // does not.
  return errno != EWOULDBLOCK;
}

}  // namespace kronopax::services
