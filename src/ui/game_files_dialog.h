// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game files dialog: draws the GameFilesDialogModel and hands every
// click, key and change of the name box to it.

#include <QDialog>
#include <functional>
#include <string>

#include "app/app_state.h"
#include "games/game_files_dialog_model.h"
#include "ui/control_calls.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kronopax::ui {

class GameFilesDialog : public QDialog {
  Q_OBJECT
 public:
  GameFilesDialog(games::GameFilesDialogModel& model, const app::Rgb& formBackColour,
                  QWidget* parent = nullptr);

  // The dialog's load, then the first drawing.
  void Load();
  void Redraw();
  // Horizontally centred on the clock window, the top at three quarters of
  // its height.
  void PlaceOver(const QWidget& clockWindow);

  // The order of the saved games as people of the language in use sort
  // them: the locale's collation, without regard to case, numbers by value.
  static std::function<bool(const std::string&, const std::string&)> NameOrder(int languageIndex);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const app::Rgb& back);
  // Runs a model call that came from a control, then draws the result (and
  // closes the dialog when the model says so); the drawing's own signals do
  // not come back.
  template <typename F>
  void Forward(F&& call);

  games::GameFilesDialogModel& model_;
  ControlCalls calls_;

  QLabel *savedGamesLabel_{}, *selectedGameLabel_{};
  QListWidget* savedGamesList_{};
  QLineEdit* gameNameBox_{};
  QPushButton *loadButton_{}, *saveButton_{}, *deleteButton_{}, *helpButton_{}, *closeButton_{};
};

}  // namespace kronopax::ui
