// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's main window: the face of the two-sided clock. It draws the
// engine's ClockFace and forwards every click, key and menu item to the
// clock commands; what they ask of the other windows goes to a WindowsPort.

#include <QFont>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_state.h"
#include "clock/clock_commands.h"
#include "settings/program_options.h"
#include "ui/scaled_face.h"
#include "ui/windows_port.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;

namespace kronopax::ui {

class PushButtonView;
class FlagView;

class ClockWindow : public QMainWindow {
  Q_OBJECT
 public:
  ClockWindow(clock::ClockEngine& engine, const app::AppState& app, clock::SetupSource& setup,
              const texts::TextTable& table, QWidget* parent = nullptr);
  ~ClockWindow() override;

  clock::ClockCommands& Commands() { return *commands_; }
  // The program's other windows (nullptr: none; the window then lays itself
  // out, stores its options and quits on its own).
  void UseWindows(WindowsPort* windows);
  // Runs the window's load sequence and draws it.
  void Load();
  // For the start: the next Load's layout, should it build the score sheet
  // before the clock has been drawn, places the clock alone, and the sheet
  // is built and the pair laid out just after the clock's first paint (or
  // at FinishStartLayout, should the sheet be needed sooner; any other
  // layout in between does it at once).
  void BuildScoreSheetAfterFirstPaint() { sheetAfterPaint_ = true; }
  // Runs `then` once, just after the face's first paint.
  void RunAfterFirstPaint(std::function<void()> then) { afterPaint_.push_back(std::move(then)); }
  void FinishStartLayout();
  // Draws the whole face from the model.
  void Redraw();

  // The options of kronopax.conf (window sizes, full screen, low-time
  // warning) and how to store them; without them the defaults apply and
  // nothing is stored.
  void UseOptions(settings::ProgramOptions* options, std::function<void()> save);
  settings::ProgramOptions* Options() { return options_; }
  void SaveOptions() {
    if (saveOptions_) saveOptions_();
  }
  // The program's end: the window's size and full screen go into the
  // options, which are stored.
  void StoreWindowOptions();
  // F11, the Full Screen item and Escape.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreenOn_; }
  double FaceFactor() const { return scaled_.Factor(); }
  // Neither full screen, maximised nor made larger than the face's own size.
  bool AtNormalSize() const;

  // Places the clock and the score-sheet window as the layout plan says.
  void LayoutWindows();
  // The score sheet has gone: the clock comes back from the task bar, takes
  // the keys and stands alone in the middle of the screen.
  void CentreAlone();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFace();
  void BuildMenus();
  void ApplyMenuTexts(const clock::ClockMenuTexts& m);
  void ApplyFocus();
  // A player's name as it fits its label.
  QString ElidedName(std::size_t i, const QString& name);
  // The face fitted to the window's area, after every resize.
  void Relayout();
  // The digits as large as their label allows at the face's factor.
  void FitTimeFont(int p, bool tenths);
  // The time labels' reading and colour from the measured time left; arms
  // the tenths timer for the next change.
  void DrawTimes();
  int LowTimeThreshold() const;
  clock::LayoutInput MeasureLayout(const QRect& avail, const QWidget* sheet) const;
  void PlaceWindows(const clock::LayoutPlan& plan, const QRect& avail, QWidget* sheet);
  void PlaceAgainIfFramesChanged();

  class Alone;

  clock::ClockEngine& engine_;
  const app::AppState& app_;
  std::unique_ptr<Alone> alone_;
  WindowsPort* windows_;
  std::unique_ptr<clock::ClockCommands> commands_;

  QWidget* stage_ = nullptr;   // the window's whole area
  QWidget* client_ = nullptr;  // the face, centred on the stage
  ScaledFace scaled_;
  settings::ProgramOptions* options_ = nullptr;
  std::function<void()> saveOptions_;
  std::vector<std::function<void()>> afterPaint_;
  QSize windowedSize_;      // the stage's size when last neither full screen nor maximised
  QRect windowedGeometry_;  // where the window was before full screen
  // Asked for by the user; the window manager's state may lag or, without
  // one, never say so.
  bool fullScreenOn_ = false;
  QFrame* clockPanel_ = nullptr;
  std::array<QFrame*, 2> playerPanel_{};
  std::array<QLabel*, 2> nameLabel_{}, moveNumberLabel_{}, timeLabel_{};
  struct ShownName {
    QString name;
    QSize size;
    QFont font;
    QString elided;
  };
  std::array<ShownName, 2> shownName_;
  std::array<QLabel*, 2> firstPeriodLabel_{}, separatorLabel_{}, secondPeriodLabel_{},
      bonusLabel_{};
  std::array<QLabel*, 2> delayLabel_{};
  std::array<PushButtonView*, 2> pushButton_{};
  std::array<FlagView*, 2> flagUp_{}, flagDown_{};
  std::array<QPushButton*, 2> clockButton_{}, pauseButton_{};

  QMenu* gameMenu_ = nullptr;
  QMenu* clockMenu_ = nullptr;
  QMenu* sheetMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction *start_{}, *load_{}, *save_{}, *delete_{}, *exit_{}, *reset_{}, *pause_{}, *setup_{},
      *show_{}, *close_{}, *print_{}, *contents_{}, *about_{};
  QAction *exportPgn_{}, *livePgn_{}, *adjustTime_{};
  QAction* fullScreen_ = nullptr;

  // Low-time state as drawn last, per player.
  QTimer tenthsTimer_;
  std::array<bool, 2> drawnWarning_{}, drawnTenths_{};
  std::array<int64_t, 2> lastRemainingMs_{};

  // The last layout and the window frames it measured.
  struct Placement {
    bool active = false;
    bool pair = false;  // the sheet stands under the clock
    QPointer<QWidget> sheet;
    QMargins clockFrame, sheetFrame;
  };
  Placement placed_;
  QTimer frameWatch_;
  int frameChecks_ = 0;

  QTimer blinkTimer_;
  clock::Subscription observing_;
  unsigned appliedFocus_ = ~0u;
  bool sheetAfterPaint_ = false, deferSheet_ = false, painted_ = false, layoutPending_ = false;
};

}  // namespace kronopax::ui
