// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// At most one running instance per user: a lock file in the program's own
// folder. A lock left by a crashed instance is stale and taken over.

#include <QLockFile>
#include <memory>
#include <string>

namespace kronopax::services {

class InstanceLock {
 public:
  explicit InstanceLock(const std::string& lockFilePath);
  // True when this process now holds the lock; false when another live
  // instance holds it.
  bool Acquire();

 private:
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace kronopax::services
