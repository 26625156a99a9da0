// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// At most one running instance per user: an exclusive flock on a lock file in
// the program's own folder. The system lets go of it when its holder ends,
// however it ends, so a crashed instance never blocks the next start, and
// taking the lock writes nothing (a start waits for no disk).

#include <string>

namespace kronopax::services {

class InstanceLock {
 public:
  explicit InstanceLock(std::string lockFilePath);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // True when this process now holds the lock; false when another live
  // instance holds it.
  bool Acquire();

 private:
  std::string path_;
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace kronopax::services
