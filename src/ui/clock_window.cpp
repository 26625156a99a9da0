#include "ui/clock_window.h"

namespace kronopax::ui {

ClockWindow::ClockWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("ClockWindow");
  setWindowTitle("KRONOPAX");
  // Client area 9015 x 3615 twips at 15 twips per pixel.
  resize(601, 241);
}

}  // namespace kronopax::ui
