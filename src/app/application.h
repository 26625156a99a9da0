// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one owner of the program's long-lived services and shared state.

#include <memory>

#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "clock/clock_engine.h"
#include "clock/steady_clock.h"
#include "services/file_service.h"
#include "services/instance_lock.h"
#include "services/options_file.h"
#include "services/platform.h"
#include "services/qt_timer.h"
#include "services/sound_player.h"
#include "settings/settings_store.h"

namespace kronopax::app {

// The clock's stored setup comes from the settings file.
class SettingsSetupSource : public clock::SetupSource {
 public:
  explicit SettingsSetupSource(settings::SettingsStore& store) : store_(store) {}
  void ReloadTimeControl(clock::ClockEngine& engine) override;

 private:
  settings::SettingsStore& store_;
};

class Application {
 public:
  // `messages` shows the clock's message boxes.
  Application(services::XdgHomes homes, clock::MessagePort& messages);
  ~Application();

  enum class StartResult { Run, OtherInstance, SettingsFileMissing };
  // Everything up to showing the clock window: paths and folders, the
  // single-instance check, the platform look, the saved-games folder, the
  // language. A settings file that can be neither found nor created has been
  // reported on standard error when this gives SettingsFileMissing.
  StartResult RunStartRoutine();

  AppState& State() { return state_; }
  services::FileService& Files() { return *files_; }
  settings::SettingsStore& Settings() { return *settings_; }
  clock::ClockEngine& Clock() { return *engine_; }
  clock::SetupSource& Setup() { return *setup_; }
  services::SoundPlayer& Sound() { return *sound_; }
  // The options of kronopax.conf, read at start-up; SaveOptions writes them.
  settings::ProgramOptions& Options() { return options_; }
  bool SaveOptions() const;

 private:
  services::XdgHomes homes_;
  AppState state_;
  std::unique_ptr<services::FileService> files_;
  std::unique_ptr<services::InstanceLock> instance_;
  std::unique_ptr<settings::SettingsStore> settings_;
  std::unique_ptr<SettingsSetupSource> setup_;
  clock::MessagePort& messages_;
  settings::ProgramOptions options_;
  std::unique_ptr<services::SoundPlayer> sound_;
  services::QtClockTimer timer_;
  clock::SteadyClock steadyClock_;
  std::unique_ptr<clock::ClockEngine> engine_;
};

}  // namespace kronopax::app
