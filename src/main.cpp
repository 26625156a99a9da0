#include <QApplication>

#include "app/application.h"
#include "app/version.h"
#include "services/platform.h"
#include "ui/clock_window.h"

int main(int argc, char* argv[]) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("kronopax");
  QApplication::setApplicationVersion(kronopax::app::kVersionText);

  kronopax::app::Application app(kronopax::services::UserXdgHomes());
  using StartResult = kronopax::app::Application::StartResult;
  const StartResult started = app.RunStartRoutine();
  if (started == StartResult::OtherInstance) return 0;
  if (started == StartResult::SettingsFileMissing) return 1;

  kronopax::ui::ClockWindow window;
  window.show();
  return QApplication::exec();
}
