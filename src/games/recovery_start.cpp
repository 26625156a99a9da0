// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/recovery_start.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "games/recovery_set.h"
#include "texts/text_bases.h"

namespace kronopax::games {

namespace {

namespace fs = std::filesystem;

// When the set was last written: the moment the game was interrupted, to the
// second.
std::time_t LastWritten(const std::string& path) {
  std::error_code ec;
  const fs::file_time_type written = fs::last_write_time(path, ec);
  if (ec) return std::time(nullptr);
  return std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(written)));
}

std::string FileList(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& path : paths) text += "\n" + path;
  return text;
}

}  // namespace

RecoveryOfferResult OfferRecovery(const RecoveryOfferPorts& ports) {
  // A write the crash cut short is finished, or its traces removed, before
  // the set is read.
  io::RecoverFileSets(ports.recoveryFolder);
  RecoverySetFiles files(ports.recoveryFolder);
  RecoveryOfferResult result;
  if (!files.Exists()) return result;
  const auto text = [&](int base) { return ports.table.Lookup(base, ports.languageIndex); };
  const std::string title = text(texts::kInterruptedGameTitle);

  const GameFileSet paths = FilesOf(files.Folder(), kRecoveryGameName);
  const bool readable = files.Readable();
  if (readable && ports.messages.AskYesNo(text(texts::kResumeInterruptedQuestion), title, false)) {
    std::error_code ec;
    const bool withSheet = fs::is_regular_file(paths.ScoreFile, ec);
    const LoadResult loaded = ports.restore(kRecoveryGameName, files.Folder(), withSheet,
                                            text(texts::kRecoveredGameCaption));
    if (!loaded.Complete()) {
      ports.messages.Notice(text(texts::kGameNotLoadedWholeMessage) + FileList(loaded.Unreadable),
                            title);
    }
    result.Outcome = RecoveryOutcome::Resumed;
    return result;
  }

  const std::string name = DateTimeGameName(LastWritten(paths.StateFile));
  const io::FileResult kept = files.KeepAside(ports.savedGamesFolder, name);
  if (!kept) {
    // The set stays where it is and is offered again at the next start.
    result.Outcome = RecoveryOutcome::KeepFailed;
    result.Reason = kept.Reason;
    ports.messages.Notice(text(texts::kInterruptedNotKeptPrefix) + kept.Reason, title);
    return result;
  }
  result.SavedGameName = kept.Reason;
  result.Outcome = readable ? RecoveryOutcome::KeptAside : RecoveryOutcome::Unreadable;
  if (!readable)
    ports.messages.Notice(text(texts::kInterruptedUnreadablePrefix) + kept.Reason, title);
  return result;
}

}  // namespace kronopax::games
