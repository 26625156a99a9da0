// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/application.h"
#include "app/version.h"
#include "services/platform.h"
#include "texts/text_table.h"
#include "ui/clock_window.h"
#include "ui/message_boxes.h"
#include "ui/program_windows.h"

int main(int argc, char* argv[]) {
  QApplication qtApp(argc, argv);
  QApplication::setApplicationName("kronopax");
  QApplication::setApplicationVersion(kronopax::app::kVersionText);

  kronopax::ui::QtMessagePort messages;
  kronopax::app::Application app(kronopax::services::UserXdgHomes(), messages);
  using StartResult = kronopax::app::Application::StartResult;
  const StartResult started = app.RunStartRoutine();
  if (started == StartResult::OtherInstance) return 0;
  if (started == StartResult::SettingsFileMissing) return 1;

  kronopax::ui::ClockWindow window(app.Clock(), app.State(), app.Setup(),
                                   kronopax::texts::TextTable::Builtin());
  messages.SetParent(&window);
  kronopax::ui::ProgramWindows windows(window, app.Clock(), app.Settings(), app.State(),
                                       kronopax::texts::TextTable::Builtin());
  window.UseOptions(&app.Options(), [&app] { app.SaveOptions(); });
  // Shown first, so that the load's layout knows the window's frame.
  window.show();
  window.Load();
  if (app.Options().ClockFullScreen) window.SetFullScreen(true);
  return QApplication::exec();
}
