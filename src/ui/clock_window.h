#pragma once
// The program's main window: the face of the two-sided clock.

#include <QMainWindow>

namespace kronopax::ui {

class ClockWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ClockWindow(QWidget* parent = nullptr);
};

}  // namespace kronopax::ui
