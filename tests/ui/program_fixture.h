// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows as main() builds them (ui/program_main.cpp), over
// fakes of the clock's ports, options of the test's own, and a settings file
// and saved-games folder of the test's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../clock/clock_fakes.h"
#include "app/application.h"
#include "scoresheet/game_record.h"
#include "settings/program_options.h"
#include "temp_folder.h"
#include "ui/clock_window.h"
#include "ui/program_windows.h"

namespace kronopax::ui {

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture() : timer(clock), engine({sound, messages, timer, clock}) {
    folder = testing_support::NewTempFolder("kronopax-ui");
    std::filesystem::create_directories(folder / "SavedGames");
    app.Paths.SavedGamesFolder = (folder / "SavedGames").string() + "/";
    settingsFile = (folder / "kronopax" / "KRONOPAX.dat").string();
    store = std::make_unique<settings::SettingsStore>(settingsFile, [](int32_t) {});
    source = std::make_unique<app::SettingsSetupSource>(*store);
    // The clock's record exists from the start, as the program's start makes it.
    scoresheet::GameRecord::Of(engine);
  }
  ~ProgramFixture() override {
    windows.reset();
    window.reset();
    std::filesystem::remove_all(folder);
  }

  // The start, in main()'s order: the clock window and the owner of the
  // others, both given the options (which a derived fixture's constructor
  // may set), then the clock window shown (so that the load's layout knows
  // its frame), loaded, and full screen when the options say so.
  void SetUp() override {
    window = std::make_unique<ClockWindow>(engine, app, *source, texts::TextTable::Builtin());
    windows =
        std::make_unique<ProgramWindows>(*window, engine, *store, app, texts::TextTable::Builtin());
    windows->UseOptions(
        options,
        [this] {
          ++optionSaves;
          return true;
        },
        [this](int32_t code, const std::string& line) {
          log.push_back(std::to_string(code) + " " + line);
        });
    window->UseOptions(&options, [this] { ++optionSaves; });
    window->show();
    window->Load();
    if (options.ClockFullScreen) window->SetFullScreen(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  app::AppState app;
  clock::testing::FakeClock clock;
  clock::testing::FakeTimer timer;
  clock::testing::FakeSound sound;
  clock::testing::FakeMessages messages;
  clock::ClockEngine engine;
  std::filesystem::path folder;
  std::string settingsFile;
  std::unique_ptr<settings::SettingsStore> store;
  std::unique_ptr<app::SettingsSetupSource> source;
  settings::ProgramOptions options;
  int optionSaves = 0;           // options stored, by either window
  std::vector<std::string> log;  // the event log: code, blank, line
  std::unique_ptr<ClockWindow> window;
  std::unique_ptr<ProgramWindows> windows;
};

}  // namespace kronopax::ui
