// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <iostream>
#include <optional>

#include "app/version.h"
#include "io/file_set.h"
#include "scoresheet/game_record.h"
#include "settings/stored_language.h"

namespace kronopax::app {

void SettingsSetupSource::ReloadTimeControl(clock::ClockEngine& engine) {
  // The file was found at start-up; should it have become unwritable since,
  // the clock keeps the setup it has rather than run on an empty record.
  const std::optional<settings::ClockRecord> setup = store_.LoadClockSetup();
  if (!setup) return;
  engine.Tc() = setup->TimeControl;
  engine.Options() = setup->Options;
}

Application::Application(services::XdgHomes homes, clock::MessagePort& messages)
    : homes_(std::move(homes)), messages_(messages) {}

Application::~Application() = default;

Application::StartResult Application::RunStartRoutine() {
  state_.Paths = BuildAppPaths(homes_.dataHome, homes_.stateHome, homes_.configHome);
  files_ = std::make_unique<services::FileService>(state_.Paths.LogFolder, state_.Paths.LogFilePath,
                                                   kVersionText, services::LogDateTimeText);
  settings_ = std::make_unique<settings::SettingsStore>(
      state_.Paths.SettingsFile, [this](int32_t code) { files_->WriteLog(code); });

  // The log comes first, so that the next two checks reach it even on the
  // very first run.
  if (!files_->FolderExists(state_.Paths.LogFolder)) files_->CreateFolder(state_.Paths.LogFolder);

  instance_ = std::make_unique<services::InstanceLock>(state_.Paths.LockFilePath);
  state_.OtherInstanceFound = !instance_->Acquire();
  if (state_.OtherInstanceFound) {
    files_->WriteLog(43528);
    return StartResult::OtherInstance;
  }

  // This platform reports no version of the table; it then gives "NONE".
  state_.OsName = CompactOsName(GetOsName(kNoPlatform, 0, 0));
  const OsLook look = LookForOs(state_.OsName);
  state_.FormBackColour = look.formBackColour;
  files_->WriteLog(look.logCode);

  if (!files_->FolderExists(state_.Paths.SavedGamesFolder)) {
    files_->CreateFolder(state_.Paths.SavedGamesFolder);
  }
  // A save cut short by a crash is finished (or its traces removed) before
  // anything reads the folder.
  io::RecoverFileSets(state_.Paths.SavedGamesFolder);

  // The one settings failure no window can recover from; the log alone would
  // leave the user guessing.
  const settings::LocateResult located = settings::ReloadLanguage(*settings_, state_.Language);
  if (!located) {
    std::cerr << located.ErrorLine() << std::endl;
    return StartResult::SettingsFileMissing;
  }

  options_ = services::LoadOptions(services::OptionsFilePath(state_.Paths.SettingsFolder));

  // The sound tables are constant; the sounds are read once, here.
  sound_ = std::make_unique<services::SoundPlayer>();
  setup_ = std::make_unique<SettingsSetupSource>(*settings_);
  engine_ = std::make_unique<clock::ClockEngine>(
      clock::ClockPorts{*sound_, messages_, timer_, steadyClock_});
  // The game's record from the first press on: the presses of a game played
  // without the score sheet are in its movetext as well (as unknown moves).
  scoresheet::GameRecord::Of(*engine_);
  return StartResult::Run;
}

bool Application::SaveOptions() const {
  return services::SaveOptions(services::OptionsFilePath(state_.Paths.SettingsFolder), options_);
}

}  // namespace kronopax::app
