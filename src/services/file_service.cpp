// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/file_service.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kronopax::services {

namespace fs = std::filesystem;

FileService::FileService(std::string logFolder, std::string logFilePath, std::string version,
                         std::function<std::string()> dateTimeText)
    : logFolder_(std::move(logFolder)),
      logFilePath_(std::move(logFilePath)),
      version_(std::move(version)),
      dateTimeText_(std::move(dateTimeText)) {}

bool FileService::FileExists(const std::string& path) const {
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined counts as no file,
  // and so does a folder.
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileService::FolderExists(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

void FileService::CreateFolder(const std::string& path) const {
  // The error is dropped; a caller that needs the folder can ask FolderExists afterwards.
  std::error_code ec;
  if (!path.empty()) fs::create_directories(path, ec);
}

void FileService::WriteLog(int32_t code) { WriteLog(code, std::string()); }

void FileService::WriteLog(int32_t code, const std::string& detail) {
  if (!FolderExists(logFolder_)) return;
  // Set before the file is opened, so LastLogVersion changes even when the opening fails, but not
  // when the folder is missing.
  lastVersion_ = version_;
  // Asked before the stream opens, since opening creates the file and the heading would then never
  // be written.
  const bool creating = !FileExists(logFilePath_);
  std::ofstream out(logFilePath_, std::ios::binary | std::ios::app);
  if (!out) return;
  if (creating) out << "#Software: KRONOPAX\r\n";
  out << "#Version: " << version_ << "\r\n";
  out << "#Date: " << (dateTimeText_ ? dateTimeText_() : std::string{}) << "\r\n";
  out << "#Message: " << code << "\r\n";
  if (!detail.empty()) {
    std::string line = detail;
    // A line break would let the detail start a line of its own among the "#" fields. Each
    // character is replaced singly, so "\r\n" becomes two blanks.
    for (char& c : line) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    out << "#Detail: " << line << "\r\n";
  }
  out << "#\r\n";
}

}  // namespace kronopax::services
