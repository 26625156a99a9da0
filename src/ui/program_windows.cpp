#include "ui/program_windows.h"

#include <QCoreApplication>
#include <iostream>

#include "app/version.h"
#include "settings/about_box_texts.h"
#include "settings/setup_dialog_model.h"
#include "ui/about_box.h"
#include "ui/clock_window.h"
#include "ui/setup_dialog.h"

namespace kronopax::ui {

ProgramWindows::ProgramWindows(ClockWindow& clockWindow, clock::ClockEngine& engine,
                               settings::SettingsStore& store, app::AppState& state,
                               const texts::TextTable& table)
    : clockWindow_(clockWindow),
      engine_(engine),
      store_(store),
      state_(state),
      table_(table),
      help_(state.LanguageIndex, engine.Texts().HelpWindowTitle) {
  clockWindow_.onSetupDialog = [this] { ShowSetupDialog(); };
  clockWindow_.onAbout = [this] { ShowAbout(); };
  clockWindow_.onHelp = [this] { help_.Open(); };
  clockWindow_.onShutdown = [this] { help_.Close(); };
}

void ProgramWindows::ShowSetupDialog() {
  settings::SetupDialogModel model(
      settings::SetupDialogPorts{store_, engine_, clockWindow_.Commands(), table_,
                                 state_.LanguageIndex, [this] { help_.Open(); }},
      state_.OsName);
  SetupDialog dialog(model, state_.FormBackColour, &clockWindow_);
  const settings::LocateResult located = dialog.Load();
  if (!located) {
    // Without its settings file the program cannot go on.
    std::cerr << located.ErrorLine() << std::endl;
    clockWindow_.close();
    QCoreApplication::exit(1);
    return;
  }
  // Only the clock waits for the dialog; the help window stays usable.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.exec();
}

void ProgramWindows::ShowAbout() {
  const settings::AboutBoxTexts texts =
      settings::LoadAboutBox(store_, table_, state_.LanguageIndex,
                             settings::VersionInfo{app::kCopyrightNotice, app::kProductName,
                                                   app::kVersionText, app::kTrademarkNotice});
  AboutBox box(texts, state_.FormBackColour, &clockWindow_);
  box.exec();
}

}  // namespace kronopax::ui
