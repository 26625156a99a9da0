#pragma once
// The one owner of the program's long-lived services and shared state.

#include <memory>

#include "app/app_state.h"
#include "services/file_service.h"
#include "services/instance_lock.h"
#include "services/platform.h"
#include "settings/settings_store.h"

namespace kronopax::app {

class Application {
 public:
  explicit Application(services::XdgHomes homes);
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

 private:
  services::XdgHomes homes_;
  AppState state_;
  std::unique_ptr<services::FileService> files_;
  std::unique_ptr<services::InstanceLock> instance_;
  std::unique_ptr<settings::SettingsStore> settings_;
};

}  // namespace kronopax::app
