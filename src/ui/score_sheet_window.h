// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The score-sheet window: the board, the promotion choice, the announcement
// box, the captured-piece trays and the two move lists side by side. It owns
// its ScoreSheet for as long as it exists, draws it after every change and
// hands every click and key to it; what a click means is the model's affair.

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "app/app_state.h"
#include "clock/clock_engine.h"
#include "scoresheet/score_sheet.h"
#include "services/after_repaint.h"
#include "texts/text_table.h"
#include "ui/control_calls.h"
#include "ui/scaled_face.h"
#include "ui/windows_port.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;

namespace kronopax::ui {

class ScoreSheetWindow : public QWidget {
  Q_OBJECT
 public:
  // `languageIndex` is the language the load has just read from the settings.
  // Its closes, Print Move List and Copy PGN go to `owner`.
  ScoreSheetWindow(clock::ClockEngine& engine, const texts::TextTable& table, int languageIndex,
                   const app::Rgb& formBackColour, ScoreSheetOwner& owner,
                   QWidget* parent = nullptr);
  ~ScoreSheetWindow() override;

  scoresheet::ScoreSheet& Model() { return *model_; }
  // The window's load: texts in the chosen language, the model's load, the
  // first drawing.
  void Load();
  void Redraw();
  // The window's end, however it comes (Scorix > Close, the close box, a
  // layout, the program's end): the model goes now (the clock no longer sees
  // a score sheet), the widgets once control is back in the event loop.
  struct Unload {
    void operator()(ScoreSheetWindow* window) const;
  };

  QMenu* MoveListMenu() { return moveListMenu_; }
  // The factor the face is drawn at (1 at the normal size).
  double FaceFactor() const { return scaled_.Factor(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ReleaseModel();
  void Build(const app::Rgb& back);
  void BuildBoard(QWidget* frame);
  void BuildChoices(QWidget* frame);
  void BuildMoveLists(QWidget* frame);
  void DrawBoard();
  void DrawTrays();
  void DrawLists();
  void FitListHeights();
  void DrawEditPanel();
  void FitSayBox();
  std::string Text(int textBase) const;
  std::unique_ptr<scoresheet::ScoreSheet> model_;
  clock::Subscription observing_;
  const texts::TextTable& table_;
  int languageIndex_;
  ScoreSheetOwner& owner_;
  ControlCalls calls_;
  // A change that did not come from the sheet's own controls (a press, a
  // command of the clock window) is drawn after the clock window has drawn
  // what the action changed there.
  services::AfterRepaint redrawSoon_{[this] { Redraw(); }};

  QFrame* boardFrame_ = nullptr;
  std::array<QLabel*, 89> squares_{};
  std::array<QLabel*, 89> pieces_{};
  std::array<std::string, 89> pieceCodes_{};
  QLabel *promoteToLabel_{}, *sayLabel_{}, *capturedLabel_{};
  QComboBox* sayBox_ = nullptr;
  // [colour][Q, R, B, N, P][slot]
  std::array<std::array<std::array<QLabel*, 8>, 5>, 2> traySlots_{};
  QScrollArea* listsArea_ = nullptr;
  std::array<QListWidget*, 2> lists_{};
  // Row count and selected row of each list as drawn last.
  std::array<std::pair<int, int>, 2> drawnList_{};
  std::array<QLabel*, 2> headerIcons_{};
  QFrame* editPanel_ = nullptr;
  QLabel* editRowNumberLabel_ = nullptr;
  QLineEdit* moveEditBox_ = nullptr;
  QPushButton *okButton_{}, *cancelEditButton_{};
  QMenu* moveListMenu_ = nullptr;
  QAction *editMoveItem_{}, *deleteLastMoveItem_{}, *printListItem_{};
  QAction* copyPgnItem_{};
  bool panelShown_ = false;
  ScaledFace scaled_;
  QPoint faceOffset_;
};

using ScoreSheetWindowPtr = std::unique_ptr<ScoreSheetWindow, ScoreSheetWindow::Unload>;

}  // namespace kronopax::ui
