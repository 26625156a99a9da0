#include "app/application.h"

#include <iostream>

#include "app/version.h"
#include "texts/text_table.h"

namespace kronopax::app {

Application::Application(services::XdgHomes homes) : homes_(std::move(homes)) {}

Application::~Application() = default;

Application::StartResult Application::RunStartRoutine() {
  state_ = AppState{};
  state_.Paths = BuildAppPaths(homes_.dataHome, homes_.stateHome, homes_.configHome);
  files_ = std::make_unique<services::FileService>(state_.Paths.LogFolder,
                                                   state_.Paths.LogFilePath, kVersionText,
                                                   services::LogDateTimeText);
  settings_ = std::make_unique<settings::SettingsStore>(
      state_.Paths.SettingsFile, [this](int32_t code) { files_->WriteLog(code); });
  state_.ProductName = texts::TextTable::Builtin().Text(10102);

  // The log comes first, so that the next two checks reach it even on the
  // very first run.
  if (!files_->FolderExists(state_.Paths.LogFolder)) files_->CreateFolder(state_.Paths.LogFolder);

  instance_ = std::make_unique<services::InstanceLock>(state_.Paths.LockFilePath);
  state_.OtherInstanceFound = !instance_->Acquire();
  if (state_.OtherInstanceFound) {
    files_->WriteLog(43528);
    return StartResult::OtherInstance;
  }

  // No Windows version exists here; the table then gives "NONE".
  state_.OsName = CompactOsName(GetOsName(kNoPlatform, 0, 0));
  const OsLook look = LookForOs(state_.OsName);
  state_.FormBackColour = look.formBackColour;
  state_.ClockWindowHeight = look.clockWindowHeight;
  files_->WriteLog(look.logCode);

  if (!files_->FolderExists(state_.Paths.SavedGamesFolder)) {
    files_->CreateFolder(state_.Paths.SavedGamesFolder);
  }

  // The one settings failure no window can recover from; the log alone would
  // leave the user guessing.
  const settings::LocateResult located = settings_->LoadLanguage(state_.LanguageIndex);
  if (!located) {
    std::cerr << located.ErrorLine() << std::endl;
    return StartResult::SettingsFileMissing;
  }
  return StartResult::Run;
}

}  // namespace kronopax::app
