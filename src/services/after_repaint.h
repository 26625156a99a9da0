// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that waits until the windows have drawn what the current event
// changed: a press is on the screen before the score sheet redraws or the
// recovery copy is taken.

#include <QObject>
#include <functional>

namespace kronopax::services {

class AfterRepaint : public QObject {
 public:
  explicit AfterRepaint(std::function<void()> work, QObject* parent = nullptr);

  // The work runs once, after the repaint requests already posted (it is
  // posted at their priority, behind them); asking again before it ran adds
  // nothing.
  void Ask();
  // Runs the work now if it was asked for and has not run: for a caller
  // that must see its result at once (an end, a call of the window's own).
  void RunNow();
  // The work will not run unless asked again.
  void Cancel() { asked_ = false; }

 protected:
  bool event(QEvent* event) override;

 private:
  std::function<void()> work_;
  bool asked_ = false;
  bool posted_ = false;
};

}  // namespace kronopax::services
