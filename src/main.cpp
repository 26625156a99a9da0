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
  if (app.RunStartRoutine() == kronopax::app::Application::StartResult::OtherInstance) return 0;

  kronopax::ui::ClockWindow window;
  window.show();
  return QApplication::exec();
}
