// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clock window and its commands, and the score-sheet window, ask of
// the program's other windows. The program's window owner (ProgramWindows)
// answers; a clock window without one lays itself out, stores its options and
// quits on its own.

#include "clock/clock_commands.h"

class QWidget;

namespace kronopax::ui {

class WindowsPort : public clock::ClockWindowsPort {
 public:
  // nullptr while the score-sheet window does not exist.
  virtual QWidget* ScoreSheetWidget() = 0;
  // Shows it, loading it first when it does not exist.
  virtual void ShowScoreSheet() = 0;
  // Clock > Adjust Time...: modal.
  virtual void ShowAdjustTime() = 0;
  // Game > Export PGN...
  virtual void ExportPgn() = 0;
  // Game > Live PGN File...: chooses the file, or stops writing it.
  virtual void ChooseLivePgn() = 0;
  // Whether a live PGN file is being written (the item's check mark).
  virtual bool LivePgnOn() const = 0;
};

class ScoreSheetOwner {
 public:
  virtual ~ScoreSheetOwner() = default;
  // The close box: asks as Scorix > Close does, and may unload the window.
  virtual void ScoreSheetCloseBox() = 0;
  // Any other close: the window is unloaded.
  virtual void UnloadScoreSheet() = 0;
  // The lists' menu: Print Move List and Copy PGN.
  virtual void PrintMoveList() = 0;
  virtual void CopyPgn() = 0;
};

}  // namespace kronopax::ui
