// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A new, empty folder of its own under the system's temporary folder. The
// name is made by mkdtemp, so tests that run at the same time (other builds'
// included) never share one, whatever their process ids.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace kronopax::testing_support {

inline std::filesystem::path NewTempFolder(const std::string& prefix) {
  std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + name);
  return name;
}

}  // namespace kronopax::testing_support
