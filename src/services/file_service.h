// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's gateway to file-system queries and to its event log. No
// operation reports an error: a failure gives the neutral result.

#include <cstdint>
#include <functional>
#include <string>

namespace kronopax::services {

class FileService {
 public:
  // `dateTimeText` gives the current date and time as the log writes them.
  FileService(std::string logFolder, std::string logFilePath, std::string version,
              std::function<std::string()> dateTimeText);

  bool FileExists(const std::string& path) const;
  // A trailing "/" is accepted; an empty path is no folder.
  bool FolderExists(const std::string& path) const;
  // Creates the folder and any missing parents.
  void CreateFolder(const std::string& path) const;

  // Appends one entry to the log; does nothing while the log folder is missing.
  void WriteLog(int32_t code);
  // ... with a line of detail after the code ("#Detail: ..."), one line.
  void WriteLog(int32_t code, const std::string& detail);
  const std::string& LastLogVersion() const { return lastVersion_; }

 private:
  std::string logFolder_;
  std::string logFilePath_;
  std::string version_;
  std::function<std::string()> dateTimeText_;
  std::string lastVersion_;
};

}  // namespace kronopax::services
