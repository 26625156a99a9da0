// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program from QApplication to the end of its event loop: the start
// routine, the windows, the recovery of an interrupted game and the recovery
// set kept as the game goes. main() runs it as it is; a test program passes
// hooks to answer the message boxes and to drive the game.

#include <functional>

#include "app/application.h"
#include "clock/ports.h"
#include "ui/clock_window.h"
#include "ui/program_windows.h"

namespace kronopax::ui {

struct ProgramParts {
  app::Application& app;
  ClockWindow& window;
  ProgramWindows& windows;
};

struct ProgramHooks {
  // Shows the message boxes in place of the program's own (nullptr: these).
  clock::MessagePort* messages = nullptr;
  // Runs once the clock window is up and an interrupted game was offered.
  std::function<void(ProgramParts&)> started;
};

int RunProgram(int argc, char* argv[], const ProgramHooks& hooks = {});

}  // namespace kronopax::ui
