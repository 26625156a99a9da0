// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setup dialog: draws the SetupDialogModel at the fixed positions of its
// twips layout and hands every click, key and drag to the model.

#include <QDialog>
#include <array>
#include <functional>

#include "app/app_state.h"
#include "settings/setup_dialog_model.h"
#include "ui/control_calls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kronopax::ui {

class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  SetupDialog(settings::SetupDialogModel& model, const app::Rgb& formBackColour,
              QWidget* parent = nullptr);

  // The dialog's load, then the first drawing. Fails only when the settings
  // file can be neither found nor created.
  [[nodiscard]] settings::LocateResult Load();
  void Redraw();

  // The "More Options" button opens the options of kronopax.conf.
  std::function<void()> onMoreOptions;
  QPushButton* MoreOptionsButton() { return moreOptionsButton_; }

  // Escape and the close box are CANCEL.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const app::Rgb& back);
  void BuildPlayerFrame(QWidget* frame);
  void OkClicked();
  // Runs a model call that came from a control, then draws the result; the
  // drawing itself moves controls, whose signals must not come back.
  template <typename F>
  void Forward(F&& call);

  settings::SetupDialogModel& model_;
  ControlCalls calls_;

  QGroupBox *clockTypeFrame_{}, *scoreSheetFrame_{}, *languageFrame_{}, *playerFrame_{},
      *soundFrame_{}, *generalFrame_{};
  QLabel *clockTypePrompt_{}, *movesPrompt_{}, *whiteNameCaption_{}, *blackNameCaption_{},
      *buttonSoundCaption_{}, *flagSoundCaption_{};
  std::array<QLabel*, 2> unitLabel_{};
  std::array<QLineEdit*, 2> nameBox_{};
  std::array<QLabel*, 2> firstCaption_{}, secondCaption_{}, bonusCaption_{};
  std::array<QLabel*, 2> firstValue_{}, secondValue_{}, bonusValue_{};
  std::array<QScrollBar*, 2> firstScroll_{}, secondScroll_{}, bonusScroll_{};
  QCheckBox *openScoreSheetCheck_{}, *showMoveNumberCheck_{}, *turnClockCheck_{},
      *countDownCheck_{};
  QComboBox *clockTypeCombo_{}, *movesCombo_{}, *languageCombo_{}, *buttonSoundCombo_{},
      *flagSoundCombo_{};
  std::array<QPushButton*, 2> previewButton_{};
  QPushButton *blitzButton_{}, *defaultButton_{}, *helpButton_{}, *cancelButton_{}, *okButton_{};
  QPushButton* moreOptionsButton_ = nullptr;
};

}  // namespace kronopax::ui
