// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/instance_lock.h"

#include <QString>

namespace kronopax::services {

InstanceLock::InstanceLock(const std::string& lockFilePath)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(lockFilePath))) {
  // Only a dead owner makes the lock stale, never its age: a clock may run
  // for days.
  lock_->setStaleLockTime(0);
}

bool InstanceLock::Acquire() {
  if (lock_->isLocked() || lock_->tryLock(0)) return true;
  if (lock_->error() == QLockFile::LockFailedError) {
    // tryLock already removes a lock whose owner is gone; one more attempt
    // covers the race where the owner ended between the two checks.
    lock_->removeStaleLockFile();
    return lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError;
  }
  // The lock cannot be written at all (no folder, no rights): no instance can
  // hold it either, so refusing to start would only lock the user out.
  return true;
}

}  // namespace kronopax::services
