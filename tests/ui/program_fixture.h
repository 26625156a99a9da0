// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows as main() builds them, over fakes of the clock's ports
// and a settings file and saved-games folder of the test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "../clock/clock_fakes.h"
#include "app/application.h"
#include "temp_folder.h"
#include "ui/clock_window.h"
#include "ui/program_windows.h"

namespace kronopax::ui {

// Builds the clock engine over fakes, then the settings store, the clock window and the object
// that manages the other windows, all working in a fresh temporary folder. A test starts with the
// window exposed and loaded, acts through its widgets, and reads the outcome from the fakes, the
// engine or the folder. Teardown closes the windows before removing the folder.
class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() : timer(clock), engine({sound, messages, timer, clock}) {
    folder = testing_support::NewTempFolder("kronopax-ui");
    std::filesystem::create_directories(folder / "SavedGames");
    // The slash is added by hand because joining paths leaves none at the end.
    app.Paths.SavedGamesFolder = (folder / "SavedGames").string() + "/";
    settingsFile = (folder / "kronopax" / "KRONOPAX.dat").string();
    store = std::make_unique<settings::SettingsStore>(settingsFile, [](int32_t) {});
    source = std::make_unique<app::SettingsSetupSource>(*store);
    window = std::make_unique<ClockWindow>(engine, app, *source, texts::TextTable::Builtin());
    windows =
        std::make_unique<ProgramWindows>(*window, engine, *store, app, texts::TextTable::Builtin());
    // Shown first, then loaded, as main() does.
    window->show();
    window->Load();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  ~ProgramFixture() override {
    // Released before the clock window it was built on.
    windows.reset();
    window.reset();
    std::filesystem::remove_all(folder);
  }

  app::AppState app;
  // Declared before the timer and the engine, which take it in their constructors: members are
  // initialised in declaration order.
  clock::testing::FakeClock clock;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::ClockEngine engine;
  std::filesystem::path folder;
  std::string settingsFile;
  std::unique_ptr<settings::SettingsStore> store;
  std::unique_ptr<app::SettingsSetupSource> source;
  std::unique_ptr<ClockWindow> window;
  std::unique_ptr<ProgramWindows> windows;
};

}  // namespace kronopax::ui
