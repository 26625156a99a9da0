#pragma once
// The one owner of the program's long-lived services and shared state.

#include <memory>

#include "app/app_state.h"
#include "services/file_service.h"
#include "services/instance_lock.h"
#include "services/platform.h"

namespace kronopax::app {

class Application {
 public:
  explicit Application(services::XdgHomes homes);
  ~Application();

  enum class StartResult { Run, OtherInstance };
  // Everything up to showing the clock window: paths and folders, the
  // single-instance check, the platform look, the saved-games folder.
  StartResult RunStartRoutine();

  AppState& State() { return state_; }
  services::FileService& Files() { return *files_; }

 private:
  services::XdgHomes homes_;
  AppState state_;
  std::unique_ptr<services::FileService> files_;
  std::unique_ptr<services::InstanceLock> instance_;
};

}  // namespace kronopax::app
