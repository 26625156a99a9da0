// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "clock/face_scale.h"
#include "clock/low_time.h"

#include "clock/clock_adjustment.h"
#include "services/after_repaint.h"
#include "services/platform.h"
#include "services/resource_picture.h"
#include "texts/text_bases.h"
#include "texts/text_table.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

using services::Q;

QColor Colour(const app::Rgb& c) { return QColor(c.r, c.g, c.b); }

// The face at its normal size, in twips.
constexpr int kFaceWidth = 9015, kFaceHeight = 3615;
// The digits of a clock running low: a red that reads on the grey panel.
const QColor kLowTimeColour(200, 0, 0);

// What the window manager adds around a window: unknown (zero) until it has
// framed the window.
QMargins FrameOf(const QWidget* w) {
  if (w == nullptr) return {};
  const QRect frame = w->frameGeometry(), inner = w->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// The cursors over the clock's buttons and pictures, each built from its
// picture once: the push-button's changes at every press.
const QCursor& HandHitCursor() {
  static const QCursor cursor = services::LoadResourceCursor("HandHit.cur");
  return cursor;
}
const QCursor& HandPointCursor() {
  static const QCursor cursor = services::LoadResourceCursor("HandPointBlue.cur");
  return cursor;
}

// SPACE on a clock button does what Qt's own button does with it (down when
// the key goes down, the click when it comes up) without repainting the
// button at once each time: both looks are drawn with the window's next
// paint, and the key's release with the press it makes.
bool SpaceOnButton(QPushButton* button, const QKeyEvent* key) {
  if ((key->key() != Qt::Key_Space && key->key() != Qt::Key_Select) || key->isAutoRepeat() ||
      !button->isEnabled()) {
    return false;
  }
  if (key->type() == QEvent::KeyPress) {
    button->setDown(true);
    emit button->pressed();
    return true;
  }
  if (!button->isDown()) return false;
  button->setDown(false);
  emit button->released();
  emit button->clicked(false);
  return true;
}

// A tooltip is set only when it changes: each setting sends the widget an
// event, and the face is drawn again at every press.
void SetTip(QWidget* w, const QString& tip) {
  if (w->toolTip() != tip) w->setToolTip(tip);
}

}  // namespace

// Pictures of a widget's looks at the size it has, each drawn once and then
// only placed: a press changes the looks of the face's buttons and
// push-buttons, which would otherwise be drawn anew each time.
template <typename Key>
class LookPictures {
 public:
  // The picture of `key`; `draw` paints it onto a transparent picture of the
  // widget's size when there is none yet.
  template <typename Draw>
  const QPixmap& Of(const QWidget& widget, const Key& key, Draw draw) {
    const qreal dpr = widget.devicePixelRatioF();
    // A widget takes a handful of looks; more means palettes or texts come
    // and go, and the old ones are dropped.
    if (widget.size() != size_ || dpr != dpr_ || looks_.size() >= 32) {
      Clear();
      size_ = widget.size();
      dpr_ = dpr;
    }
    auto it = std::find_if(looks_.begin(), looks_.end(),
                           [&key](const auto& drawn) { return drawn.first == key; });
    if (it == looks_.end()) {
      QPixmap picture((QSizeF(size_) * dpr).toSize());
      picture.setDevicePixelRatio(dpr);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      // As a painter on the widget itself starts.
      painter.setFont(widget.font());
      painter.setPen(widget.palette().color(widget.foregroundRole()));
      draw(painter);
      painter.end();
      it = looks_.insert(looks_.end(), {key, picture});
    }
    return it->second;
  }
  void Clear() { looks_.clear(); }

 private:
  std::vector<std::pair<Key, QPixmap>> looks_;  // for size_ and dpr_
  QSize size_;
  qreal dpr_ = 0;
};

// The drawing of one player's push-button (up, half way or down), and the
// transparent picture over it that can be clicked while the button is up.
class PushButtonView : public QWidget {
 public:
  PushButtonView(Player player, clock::ClockCommands& commands, QWidget* parent)
      : QWidget(parent), player_(player), commands_(commands) {
    setObjectName(QStringLiteral("ButtonImage%1").arg(Index(player)));
    setGeometry(TwipRect(1560, 120, 975, 375));
    setMouseTracking(true);
  }
  void SetShape(clock::PushButton shape, bool clickable) {
    // Every tick of the clock redraws the face; the picture repaints and
    // the cursor changes only when they change.
    if (!drawn_ || clickable != clickable_) {
      setCursor(clickable ? HandHitCursor() : QCursor(Qt::ArrowCursor));
      clickable_ = clickable;
    }
    if (drawn_ && shape == shape_) return;
    drawn_ = true;
    shape_ = shape;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!drawn_) return;
    QPainter(this).drawPixmap(
        0, 0, pictures_.Of(*this, shape_, [this](QPainter& p) { Draw(p, shape_); }));
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && commands_.ButtonImageClickable(player_)) {
      commands_.ButtonImageClick(player_);
      return;
    }
    // Any other press is a mouse button on the clock: the panel takes it.
    e->ignore();
  }

 private:
  void Draw(QPainter& p, clock::PushButton shape) const {
    // Tops of the three pictures inside the 375-twip area: up 0, half 120,
    // down 240, at whatever size the face is drawn.
    const int top = shape == clock::PushButton::Up     ? 0
                    : shape == clock::PushButton::Half ? height() * 120 / 375
                                                       : height() * 240 / 375;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cap(0.5, top + 0.5, width() - 1.0, height() - top - 1.0);
    QLinearGradient g(cap.topLeft(), cap.bottomLeft());
    g.setColorAt(0, QColor(90, 96, 110));
    g.setColorAt(1, QColor(40, 44, 54));
    p.setPen(QPen(QColor(20, 22, 28), 1));
    p.setBrush(g);
    p.drawRoundedRect(cap, 3, 3);
    p.setPen(QPen(QColor(150, 156, 170), 1));
    p.drawLine(QPointF(cap.left() + 3, cap.top() + 2), QPointF(cap.right() - 3, cap.top() + 2));
  }

  Player player_;
  clock::ClockCommands& commands_;
  clock::PushButton shape_ = clock::PushButton::Half;
  bool clickable_ = false, drawn_ = false;
  LookPictures<clock::PushButton> pictures_;
};

// A player's panel: its frame is drawn only when a repaint reaches it; the
// buttons and labels repainted at a press or a second lie inside it.
class PlayerPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (contentsRect().contains(e->region().boundingRect())) return;
    QFrame::paintEvent(e);
  }
};

// A button of the face. Each look it takes (enabled or not, down, with the
// focus, under the mouse) is drawn by the style once for the button's size:
// the style lays out and draws the button's text anew at each paint.
class FaceButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look look{option.state, option.features, palette().cacheKey(), option.text};
    QPainter(this).drawPixmap(0, 0, looks_.Of(*this, look, [&](QPainter& p) {
      style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    }));
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) looks_.Clear();
    QPushButton::changeEvent(e);
  }

 private:
  struct Look {
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    qint64 palette;
    QString text;
    bool operator==(const Look&) const = default;
  };
  LookPictures<Look> looks_;
};

// The time's digits and the move number. Each character is drawn once into
// a picture and a paint only places the pictures: laying the text out is
// most of a small label's paint, and Qt's raster engine caches glyphs only
// up to 64 pixels, filling every larger glyph's outline at each paint (a
// full-screen clock in tenths would do that ten times a second). A new
// reading repaints only the characters that changed (at a tenth one, at a
// second two or three) rather than the whole label, the panel behind it and
// the labels beside it.
class DigitsLabel : public QLabel {
 public:
  using QLabel::QLabel;

  void ShowDigits(const QString& t) {
    const QString old = text();
    if (t == old) return;
    if (old.size() != t.size() || !isVisible()) {
      setText(t);
      return;
    }
    const std::vector<QRect> before = Cells(old), after = Cells(t);
    QRegion dirty;
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (old[i] == t[i] && before[i] == after[i]) continue;
      dirty += before[i];
      dirty += after[i];
    }
    // QLabel repaints all of itself for a new text; the changed cells are
    // repainted instead.
    const bool disabled = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(t);
    setAttribute(Qt::WA_UpdatesDisabled, disabled);
    update(dirty);
  }
  // The pictures of these characters are drawn ahead, once the window has
  // been painted, and again after each change of font or colour: a new
  // digit at a press or a second is then only placed.
  void Prepare(const QString& characters) {
    prepared_ = characters;
    prepareSoon_.Ask();
  }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) inks_.clear();
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) {
      glyphs_.clear();
      if (!prepared_.isEmpty()) prepareSoon_.Ask();
    }
    QLabel::changeEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (text().isEmpty()) {
      QLabel::paintEvent(e);
      return;
    }
    const QFontMetricsF fm(font());
    const QString t = text();
    const int pad = Pad(fm);
    qreal x = Left(fm, t);
    const qreal top = Top(fm);
    QPainter p(this);
    for (QChar c : t) {
      const qreal advance = fm.horizontalAdvance(c);
      if (e->region().intersects(
              QRectF(x - pad, top - pad, advance + 2 * pad, fm.height() + 2 * pad)
                  .toAlignedRect())) {
        p.drawPixmap(QPointF(x - pad, top - pad), Glyph(c, fm));
      }
      x += advance;
    }
  }

 private:
  // Room for the parts of a glyph outside its advance.
  static int Pad(const QFontMetricsF& fm) { return static_cast<int>(std::ceil(fm.height() / 8)); }
  qreal Left(const QFontMetricsF& fm, const QString& t) const {
    qreal width = 0;
    for (QChar c : t) width += fm.horizontalAdvance(c);
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment());
    if (h & Qt::AlignLeft) return 0;
    if (h & Qt::AlignRight) return std::round(this->width() - width);
    return std::round((this->width() - width) / 2);
  }
  qreal Top(const QFontMetricsF& fm) const {
    if (alignment() & Qt::AlignTop) return 0;
    if (alignment() & Qt::AlignBottom) return std::round(height() - fm.height());
    return std::round((height() - fm.height()) / 2);
  }
  // The pixels a character's ink covers, with a margin for its smoothed
  // edges: all that changes when it is replaced.
  QRect CellAt(const QFontMetricsF& fm, QChar c, qreal x) {
    auto known = inks_.find(c);
    if (known == inks_.end()) known = inks_.insert(c, fm.boundingRect(c));
    const QRectF ink = known->translated(x, Top(fm) + fm.ascent());
    const int margin = 2 + static_cast<int>(fm.height() / 64);
    return ink.toAlignedRect().adjusted(-margin, -margin, margin, margin);
  }
  std::vector<QRect> Cells(const QString& t) {
    const QFontMetricsF fm(font());
    std::vector<QRect> cells;
    qreal x = Left(fm, t);
    for (QChar c : t) {
      const qreal advance = fm.horizontalAdvance(c);
      cells.push_back(CellAt(fm, c, x));
      x += advance;
    }
    return cells;
  }

  const QPixmap& Glyph(QChar c, const QFontMetricsF& fm) {
    const qreal dpr = devicePixelRatioF();
    if (dpr != glyphsDpr_) {
      glyphs_.clear();
      glyphsDpr_ = dpr;
    }
    auto it = glyphs_.find(c);
    if (it == glyphs_.end()) {
      const int pad = Pad(fm);
      const QSizeF size(fm.horizontalAdvance(c) + 2 * pad, fm.height() + 2 * pad);
      QPixmap glyph((size * dpr).toSize());
      glyph.setDevicePixelRatio(dpr);
      glyph.fill(Qt::transparent);
      QPainter g(&glyph);
      g.setFont(font());
      g.setPen(palette().color(QPalette::WindowText));
      g.drawText(QPointF(pad, pad + fm.ascent()), QString(c));
      it = glyphs_.insert(c, glyph);
    }
    return *it;
  }

  // The ink of each character in the label's font, and the pictures, of the
  // label's font and colour at glyphsDpr_.
  QHash<QChar, QRectF> inks_;
  QHash<QChar, QPixmap> glyphs_;
  qreal glyphsDpr_ = 0;
  QString prepared_;
  services::AfterRepaint prepareSoon_{[this] {
    const QFontMetricsF fm(font());
    for (QChar c : prepared_) Glyph(c, fm);
  }};
};

// A flag picture; a click asks for a reset.
class FlagView : public QLabel {
 public:
  FlagView(const QString& name, const QString& resource, clock::ClockCommands& commands,
           QWidget* parent)
      : QLabel(parent), commands_(commands) {
    setObjectName(name);
    SetFacePicture(this, resource, 480, 480);
    setCursor(HandPointCursor());
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      commands_.ResetWithConfirmation();
      return;
    }
    // Any other press is a mouse button on the clock: the panel takes it.
    e->ignore();
  }

 private:
  clock::ClockCommands& commands_;
};

// The clock window without the program's other windows.
class ClockWindow::Alone final : public WindowsPort {
 public:
  explicit Alone(ClockWindow& window) : window_(window) {}
  void ShowSetupDialog() override {}
  void ShowGameFilesDialog(clock::GameFilesMode) override {}
  void LayoutWindows() override { window_.LayoutWindows(); }
  void UnloadScoreSheet() override {}
  void PrintMoveList() override {}
  void OpenHelp() override {}
  void ShowAbout() override {}
  void Quit() override { window_.close(); }
  void CloseForShutdown() override { window_.StoreWindowOptions(); }
  QWidget* ScoreSheetWidget() override { return nullptr; }
  void ShowScoreSheet() override {}
  void ShowAdjustTime() override {}
  void ExportPgn() override {}
  void ChooseLivePgn() override {}
  bool LivePgnOn() const override { return false; }

 private:
  ClockWindow& window_;
};

ClockWindow::ClockWindow(clock::ClockEngine& engine, const app::AppState& app,
                         clock::SetupSource& setup, const texts::TextTable& table, QWidget* parent)
    : QMainWindow(parent),
      engine_(engine),
      app_(app),
      alone_(std::make_unique<Alone>(*this)),
      windows_(alone_.get()) {
  commands_ =
      std::make_unique<clock::ClockCommands>(engine_, table, app_.Language, setup, *windows_);
  setObjectName("ClockWindow");
  setWindowIcon(services::LoadResourceIcon("AS"));
  BuildFace();
  BuildMenus();
  // The captions are in place before the window shows: each one changed on
  // a shown menu bar lays the whole bar out again.
  ApplyMenuTexts(commands_->ComposeMenuTexts());
  // A coarse timer would let the blink wander by tens of milliseconds.
  blinkTimer_.setTimerType(Qt::PreciseTimer);
  blinkTimer_.setInterval(500);
  frameWatch_.setInterval(50);
  connect(&frameWatch_, &QTimer::timeout, this, [this] {
    PlaceAgainIfFramesChanged();
    QWidget* sheet = placed_.sheet.data();
    const bool framed = !FrameOf(this).isNull() && (sheet == nullptr || !FrameOf(sheet).isNull());
    // Two seconds are plenty for a window manager; without one frames stay empty.
    if (!placed_.active || framed || ++frameChecks_ >= 40) frameWatch_.stop();
  });
  connect(&blinkTimer_, &QTimer::timeout, this, [this] { engine_.OnBlinkTimer(); });
  tenthsTimer_.setSingleShot(true);
  tenthsTimer_.setTimerType(Qt::PreciseTimer);
  connect(&tenthsTimer_, &QTimer::timeout, this, [this] { DrawTimes(); });
  // The sheet's own changes (its board, lists, movetext) show nothing here.
  observing_ = engine_.AddObserver([this](clock::Changes what) {
    if (what.Any(clock::Change::Times | clock::Change::Face)) Redraw();
  });
}

ClockWindow::~ClockWindow() = default;

void ClockWindow::UseWindows(WindowsPort* windows) {
  windows_ = windows != nullptr ? windows : alone_.get();
  commands_->UseWindows(*windows_);
}

void ClockWindow::BuildFace() {
  const QColor back = Colour(app_.FormBackColour);
  // The stage fills the window; the face stands on it, scaled to fit.
  stage_ = new QWidget(this);
  stage_->setObjectName("ClockStage");
  stage_->setMinimumSize(Px(kFaceWidth), Px(kFaceHeight));
  stage_->installEventFilter(this);
  stage_->setAutoFillBackground(true);
  auto* client = new QWidget(stage_);
  client_ = client;
  client->setObjectName("ClockClient");
  client->setGeometry(0, 0, Px(kFaceWidth), Px(kFaceHeight));
  client->setMouseTracking(true);
  client->installEventFilter(this);
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, back);
  pal.setColor(QPalette::Button, back);
  client->setPalette(pal);
  stage_->setPalette(pal);
  setCentralWidget(stage_);

  clockPanel_ = new QFrame(client);
  clockPanel_->setObjectName("ClockPanel");
  clockPanel_->setGeometry(TwipRect(120, 0, 8775, 3495));
  clockPanel_->installEventFilter(this);

  const char* side[2] = {"White", "Black"};
  for (int i = 0; i < 2; ++i) {
    auto* panel = new PlayerPanel(clockPanel_);
    playerPanel_[i] = panel;
    panel->setObjectName(QStringLiteral("PlayerPanel%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    // Filled with the face's colour, the panel is opaque to Qt: what changes
    // on it (the buttons at every press, the time at every second) is
    // painted without the client and the clock panel beneath.
    panel->setAutoFillBackground(true);
    panel->setGeometry(TwipRect(i == 0 ? 120 : 4560, 120, 4095, 3255));
    panel->installEventFilter(this);

    auto label = [&](const char* name, QRect rect, QFont font, Qt::Alignment align,
                     bool digits = false) {
      auto* l = digits ? new DigitsLabel(panel) : new QLabel(panel);
      l->setObjectName(QStringLiteral("%1%2").arg(name).arg(i));
      l->setGeometry(rect);
      l->setFont(font);
      l->setAlignment(align);
      l->installEventFilter(this);
      return l;
    };
    // Centred on the panel and kept clear of the flag pictures on its right
    // (the left-most one starts at 3310): a longer name is elided.
    nameLabel_[i] =
        label("PlayerNameLabel", TwipRect(4095 - 3310 + 60, 600, 2 * 3310 - 4095 - 120, 495),
              DejaVuSans(15.75), Qt::AlignHCenter | Qt::AlignTop);
    moveNumberLabel_[i] = label("MoveNumberLabel", TwipRect(30, 720, 270, 330),
                                LiberationSans(8.25), Qt::AlignLeft | Qt::AlignTop, true);
    timeLabel_[i] = label("TimeLabel", TwipRect(0, 1080, 4095, 1215), LiberationSans(48),
                          Qt::AlignCenter, true);
    // The line of the period times ends where the clock button begins: a
    // label reaching into it would be repainted with the button at every press.
    firstPeriodLabel_[i] = label("FirstPeriodLabel", TwipRect(120, 2280, 495, 240),
                                 LiberationSans(8.25), Qt::AlignLeft | Qt::AlignTop);
    separatorLabel_[i] = label("PeriodSeparatorLabel", TwipRect(600, 2280, 255, 240),
                               LiberationSans(8.25), Qt::AlignHCenter | Qt::AlignTop);
    separatorLabel_[i]->setText(" | ");
    secondPeriodLabel_[i] = label("SecondPeriodLabel", TwipRect(840, 2280, 495, 240),
                                  LiberationSans(8.25), Qt::AlignLeft | Qt::AlignTop);
    bonusLabel_[i] = label("BonusLabel", TwipRect(3480, 2280, 495, 240), LiberationSans(8.25),
                           Qt::AlignLeft | Qt::AlignTop);
    // Between the period times and the bonus: the delay running down.
    delayLabel_[i] = label("DelayLabel", TwipRect(1395, 2280, 2025, 240), LiberationSans(8.25),
                           Qt::AlignHCenter | Qt::AlignTop);

    pushButton_[i] = new PushButtonView(PlayerAt(static_cast<std::size_t>(i)), *commands_, panel);
    flagDown_[i] =
        new FlagView(QStringLiteral("FlagDownImage%1").arg(i), "FLAGDOWN", *commands_, panel);
    flagDown_[i]->setGeometry(TwipRect(3310, 690, 480, 480));
    flagUp_[i] = new FlagView(QStringLiteral("FlagUpImage%1").arg(i), "FLAGUP", *commands_, panel);
    flagUp_[i]->setGeometry(TwipRect(3500, 690, 480, 480));

    clockButton_[i] = new FaceButton("::", panel);
    clockButton_[i]->setObjectName(QStringLiteral("ClockButton%1").arg(i));
    clockButton_[i]->setAccessibleName(QStringLiteral("%1 clock button").arg(side[i]));
    clockButton_[i]->setGeometry(TwipRect(0, 2520, 4095, 735));
    clockButton_[i]->setFont(DejaVuSans(9.75));
    clockButton_[i]->setCursor(HandHitCursor());
    clockButton_[i]->installEventFilter(this);
    connect(clockButton_[i], &QPushButton::clicked, this,
            [this, i] { commands_->ClockButtonClick(PlayerAt(static_cast<std::size_t>(i))); });

    pauseButton_[i] = new FaceButton("||", panel);
    pauseButton_[i]->setObjectName(QStringLiteral("PauseButton%1").arg(i));
    pauseButton_[i]->setAccessibleName(QStringLiteral("%1 pause button").arg(side[i]));
    pauseButton_[i]->setGeometry(TwipRect(3480, 2640, 495, 495));
    pauseButton_[i]->setFont(LiberationSans(9));
    pauseButton_[i]->setCursor(HandPointCursor());
    pauseButton_[i]->installEventFilter(this);
    pauseButton_[i]->raise();
    connect(pauseButton_[i], &QPushButton::clicked, this,
            [this, i] { commands_->PauseButtonClick(PlayerAt(static_cast<std::size_t>(i))); });
  }
  scaled_.Capture(stage_);
  RunAfterFirstPaint([this] {
    for (std::size_t i = 0; i < 2; ++i) {
      static_cast<DigitsLabel*>(timeLabel_[i])->Prepare(QStringLiteral("0123456789:."));
      static_cast<DigitsLabel*>(moveNumberLabel_[i])->Prepare(QStringLiteral("0123456789."));
    }
  });
}

void ClockWindow::BuildMenus() {
  auto action = [this](QMenu* menu, const char* name, const char* keys, auto slot) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(name);
    a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    // Also on the window itself: full screen hides the menu bar, and the
    // shortcuts must still work.
    addAction(a);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  gameMenu_ = menuBar()->addMenu(QString());
  start_ = action(gameMenu_, "StartItem", "Ctrl+T", [this] { commands_->StartCommand(); });
  gameMenu_->addSeparator();
  load_ = action(gameMenu_, "LoadItem", "Ctrl+L",
                 [this] { commands_->GameFilesCommand(clock::GameFilesMode::Load); });
  save_ = action(gameMenu_, "SaveItem", "Ctrl+V",
                 [this] { commands_->GameFilesCommand(clock::GameFilesMode::Save); });
  delete_ = action(gameMenu_, "DeleteItem", "Ctrl+D",
                   [this] { commands_->GameFilesCommand(clock::GameFilesMode::Delete); });
  gameMenu_->addSeparator();
  exportPgn_ = action(gameMenu_, "ExportPgnItem", "", [this] { windows_->ExportPgn(); });
  livePgn_ = action(gameMenu_, "LivePgnItem", "", [this] {
    windows_->ChooseLivePgn();
    Redraw();
  });
  livePgn_->setCheckable(true);
  gameMenu_->addSeparator();
  exit_ = action(gameMenu_, "ExitItem", "Ctrl+E", [this] { close(); });

  clockMenu_ = menuBar()->addMenu(QString());
  reset_ = action(clockMenu_, "ResetItem", "Ctrl+R", [this] { commands_->ResetClock(); });
  pause_ = action(clockMenu_, "PauseItem", "Ctrl+U", [this] { commands_->TogglePause(true); });
  adjustTime_ = action(clockMenu_, "AdjustTimeItem", "Ctrl+J", [this] {
    if (clock::CanAdjustTime(engine_.State())) windows_->ShowAdjustTime();
  });
  clockMenu_->addSeparator();
  setup_ = action(clockMenu_, "SetupItem", "Ctrl+S", [this] { commands_->SetupCommand(); });
  clockMenu_->addSeparator();
  fullScreen_ =
      action(clockMenu_, "FullScreenItem", "F11", [this] { SetFullScreen(!fullScreenOn_); });
  fullScreen_->setCheckable(true);
  auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(leave, &QShortcut::activated, this, [this] {
    if (fullScreenOn_) SetFullScreen(false);
  });

  sheetMenu_ = menuBar()->addMenu(QString());
  show_ = action(sheetMenu_, "ShowItem", "Ctrl+W", [this] { commands_->ShowScoreSheetCommand(); });
  close_ =
      action(sheetMenu_, "CloseItem", "Ctrl+O", [this] { commands_->CloseScoreSheetCommand(); });
  sheetMenu_->addSeparator();
  print_ = action(sheetMenu_, "PrintItem", "Ctrl+P", [this] { commands_->PrintCommand(); });

  helpMenu_ = menuBar()->addMenu(QString());
  contents_ = action(helpMenu_, "ContentsItem", "Ctrl+N", [this] { commands_->HelpCommand(); });
  helpMenu_->addSeparator();
  about_ = action(helpMenu_, "AboutItem", "Ctrl+A", [this] { commands_->AboutCommand(); });
}

void ClockWindow::ApplyMenuTexts(const clock::ClockMenuTexts& m) {
  gameMenu_->setTitle(Q(m.Game));
  start_->setText(Q(m.Start));
  load_->setText(Q(m.Load));
  save_->setText(Q(m.Save));
  delete_->setText(Q(m.Delete));
  exit_->setText(Q(m.Exit));
  clockMenu_->setTitle(Q(m.Clock));
  reset_->setText(Q(m.Reset));
  setup_->setText(Q(m.Setup));
  fullScreen_->setText(Q(m.FullScreen));
  adjustTime_->setText(Q(commands_->Text(texts::kClockAdjustItem)));
  exportPgn_->setText(Q(commands_->Text(texts::kExportPgnItem)));
  livePgn_->setText(Q(commands_->Text(texts::kLivePgnItem)));
  sheetMenu_->setTitle(Q(m.ScoreSheet));
  show_->setText(Q(m.Show));
  close_->setText(Q(m.Close));
  print_->setText(Q(m.Print));
  helpMenu_->setTitle(Q(m.Help));
  contents_->setText(Q(m.Contents));
  about_->setText(Q(m.About));
}

void ClockWindow::Load() {
  // The layout at the end of the load measures the window, menu bar included.
  deferSheet_ = std::exchange(sheetAfterPaint_, false) && !painted_;
  commands_->LoadClockWindow();
  deferSheet_ = false;
  Redraw();
  activateWindow();
}

void ClockWindow::Redraw() {
  const ScaleScope scope(scaled_.Factor());
  const clock::ClockFace& f = engine_.Face();
  setWindowTitle(Q(f.WindowCaption));
  // A button that is to take the focus is enabled and given it before the
  // other is disabled: Qt moves the focus of a button it disables on to the
  // next control, which would be a second change of focus for nothing.
  for (const Player p : kPlayers) {
    if (f.ClockButtonEnabled[p]) clockButton_[Index(p)]->setEnabled(true);
    if (f.PauseButtonEnabled[p]) pauseButton_[Index(p)]->setEnabled(true);
  }
  ApplyFocus();
  for (const Player p : kPlayers) {
    const std::size_t i = Index(p);
    QLabel* name = nameLabel_[i];
    const QString shown = ElidedName(i, Q(f.PlayerNameLabel[p]));
    name->setText(shown);
    SetTip(name, shown == Q(f.PlayerNameTip[p]) ? QString() : Q(f.PlayerNameTip[p]));
    static_cast<DigitsLabel*>(moveNumberLabel_[i])->ShowDigits(Q(f.MoveNumberLabel[p]));
    moveNumberLabel_[i]->setVisible(f.MoveNumberVisible[p]);
    SetTip(moveNumberLabel_[i], Q(f.MoveNumberTip[p]));
    firstPeriodLabel_[i]->setText(Q(f.FirstPeriodLabel[p]));
    SetTip(firstPeriodLabel_[i], Q(f.FirstPeriodTip[p]));
    secondPeriodLabel_[i]->setText(Q(f.SecondPeriodLabel[p]));
    SetTip(secondPeriodLabel_[i], Q(f.SecondPeriodTip[p]));
    bonusLabel_[i]->setText(Q(f.BonusLabel[p]));
    SetTip(bonusLabel_[i], Q(f.BonusTip[p]));
    delayLabel_[i]->setText(Q(f.DelayLabel[p]));
    flagUp_[i]->setVisible(f.FlagUpImage[p]);
    flagDown_[i]->setVisible(f.FlagDownImage[p]);
    SetTip(flagUp_[i], Q(f.FlagTip[p]));
    SetTip(flagDown_[i], Q(f.FlagTip[p]));
    clockButton_[i]->setEnabled(f.ClockButtonEnabled[p]);
    pauseButton_[i]->setEnabled(f.PauseButtonEnabled[p]);
    SetTip(pauseButton_[i], Q(f.PauseButtonTip[p]));
    playerPanel_[i]->move(Px(f.PanelLeft[p]), Px(120));
    pushButton_[i]->SetShape(f.PushButtons[p], commands_->ButtonImageClickable(p));
  }
  pause_->setText(Q(f.PauseMenuCaption));
  setup_->setEnabled(f.SetupMenuEnabled);
  adjustTime_->setEnabled(clock::CanAdjustTime(engine_.State()));
  livePgn_->setChecked(windows_->LivePgnOn());
  if (f.BlinkTimerEnabled != blinkTimer_.isActive()) {
    if (f.BlinkTimerEnabled) {
      blinkTimer_.start();
    } else {
      blinkTimer_.stop();
    }
  }
  DrawTimes();
}

QString ClockWindow::ElidedName(std::size_t i, const QString& name) {
  // Eliding lays the text out; it is done again only for another name or
  // another size of the label.
  ShownName& shown = shownName_[i];
  const QLabel* label = nameLabel_[i];
  if (name != shown.name || label->size() != shown.size || label->font() != shown.font) {
    shown = {name, label->size(), label->font(),
             label->fontMetrics().elidedText(name, Qt::ElideRight, label->contentsRect().width())};
  }
  return shown.elided;
}

int ClockWindow::LowTimeThreshold() const {
  return options_ != nullptr ? options_->LowTimeThresholdSeconds
                             : clock::kDefaultLowTimeThresholdSeconds;
}

void ClockWindow::DrawTimes() {
  const clock::ClockFace& f = engine_.Face();
  const clock::ClockState& s = engine_.State();
  const int threshold = LowTimeThreshold();
  bool armTenths = false;
  int64_t nextChange = 0;
  for (const Player p : kPlayers) {
    const std::size_t i = Index(p);
    QString text = Q(f.TimeLabel[p]);
    // The blink's empty phase and the clock at rest read as the model says.
    const bool applies = engine_.Tc().CountDown && s.GameStarted && !text.isEmpty();
    const int64_t left = applies ? engine_.RemainingMs(p) : 0;
    const bool warning = applies && clock::LowTime(left, threshold);
    const bool tenths = applies && clock::ShowsTenths(left);
    if (tenths) text = Q(clock::TenthsText(left));
    if (applies && clock::CrossesLowTime(lastRemainingMs_[i], left, threshold) &&
        options_ != nullptr && options_->LowTimeSound) {
      engine_.Ports().sound.PlaySound(clock::kLowTimeSoundName);
    }
    lastRemainingMs_[i] = left;
    if (warning != drawnWarning_[i]) {
      QPalette pal = timeLabel_[i]->palette();
      pal.setColor(
          QPalette::WindowText,
          warning ? kLowTimeColour : playerPanel_[i]->palette().color(QPalette::WindowText));
      timeLabel_[i]->setPalette(pal);
      drawnWarning_[i] = warning;
    }
    if (tenths != drawnTenths_[i]) FitTimeFont(i, tenths);
    static_cast<DigitsLabel*>(timeLabel_[i])->ShowDigits(text);
    if (tenths && s.TimerId > 1 && p == engine_.RunningPlayer()) {
      armTenths = true;
      nextChange = clock::MsToNextTenth(left);
    }
  }
  if (armTenths) {
    tenthsTimer_.start(static_cast<int>(nextChange));
  } else {
    tenthsTimer_.stop();
  }
}

void ClockWindow::FitTimeFont(int p, bool tenths) {
  QLabel* label = timeLabel_[p];
  // 48 points at the normal size, as large as the face is drawn, and no
  // wider than the label: the tenths' reading is longer.
  QFont font = LiberationSans(48 * scaled_.Factor());
  const QString sample = tenths ? QStringLiteral("00:00:00.0") : QStringLiteral("00:00:00");
  const int room = label->width() * 19 / 20;
  const int wide = QFontMetrics(font).horizontalAdvance(sample);
  if (wide > room && room > 0) font.setPointSizeF(font.pointSizeF() * room / wide);
  label->setFont(font);
  drawnTenths_[p] = tenths;
}

void ClockWindow::Relayout() {
  const clock::FaceScale fit =
      clock::FitFace(kFaceWidth, kFaceHeight, stage_->width(), stage_->height());
  scaled_.Apply(fit.Factor, QPoint(fit.Left, fit.Top));
  for (int i = 0; i < 2; ++i) FitTimeFont(i, drawnTenths_[i]);
  if (!fullScreenOn_ && !isMaximized()) windowedSize_ = stage_->size();
  Redraw();
}

void ClockWindow::UseOptions(settings::ProgramOptions* options, std::function<void()> save) {
  options_ = options;
  saveOptions_ = std::move(save);
  if (options_ == nullptr) return;
  const settings::WindowSize size = options_->ClockWindowSize;
  if (size.width > 0 && size.height > 0) {
    stage_->resize(size.width, size.height);
    windowedSize_ = QSize(size.width, size.height);
    resize(sizeHint().expandedTo(QSize(size.width, size.height + menuBar()->sizeHint().height())));
  }
}

bool ClockWindow::AtNormalSize() const {
  const ScaleScope normal(1.0);
  return !fullScreenOn_ && !isMaximized() &&
         stage_->size() == QSize(Px(kFaceWidth), Px(kFaceHeight));
}

void ClockWindow::SetFullScreen(bool on) {
  if (on == fullScreenOn_) {
    fullScreen_->setChecked(on);
    return;
  }
  fullScreenOn_ = on;
  menuBar()->setVisible(!on);
  // Without a window manager nothing resizes a full-screen window: it
  // takes the screen itself, and the place it had before when it leaves.
  if (on) {
    windowedGeometry_ = geometry();
    showFullScreen();
    if (QScreen* s = screen(); s != nullptr) setGeometry(s->geometry());
    raise();
    activateWindow();
  } else {
    showNormal();
    if (windowedGeometry_.isValid()) setGeometry(windowedGeometry_);
  }
  fullScreen_->setChecked(on);
  if (options_ != nullptr) options_->ClockFullScreen = on;
}

void ClockWindow::ApplyFocus() {
  const clock::ClockFace& f = engine_.Face();
  if (f.FocusRequests == appliedFocus_) return;
  appliedFocus_ = f.FocusRequests;
  const std::size_t p = Index(f.FocusPlayer);
  QPushButton* target = f.Focus == clock::FocusControl::ClockButton   ? clockButton_[p]
                        : f.Focus == clock::FocusControl::PauseButton ? pauseButton_[p]
                                                                      : nullptr;
  if (target != nullptr && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void ClockWindow::FinishStartLayout() {
  if (!layoutPending_) return;
  LayoutWindows();
  // As after the load: the keys go to the clock, not to the sheet just shown.
  activateWindow();
}

bool ClockWindow::eventFilter(QObject* watched, QEvent* event) {
  // The face (the stage behind it shows only when the window is larger).
  if ((watched == client_ || watched == stage_) && event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // Once this paint is done.
    for (auto& then : std::exchange(afterPaint_, {})) QTimer::singleShot(0, this, std::move(then));
    if (layoutPending_) QTimer::singleShot(0, this, [this] { FinishStartLayout(); });
  }
  if (watched == stage_ && event->type() == QEvent::Resize) {
    Relayout();
    return false;
  }
  // The score-sheet window is watched only for its frame.
  if (watched != nullptr && watched == placed_.sheet.data()) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show) {
      PlaceAgainIfFramesChanged();
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    for (QPushButton* button : clockButton_) {
      if (watched == button && SpaceOnButton(button, key)) return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    for (int i = 0; i < 2; ++i) {
      if (watched == clockButton_[i] || watched == pauseButton_[i]) {
        return commands_->KeyOnButton(
            watched == clockButton_[i] ? clock::FaceButton::Clock : clock::FaceButton::Pause,
            key->text().toStdString());
      }
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    const bool onButton = watched == clockButton_[0] || watched == clockButton_[1] ||
                          watched == pauseButton_[0] || watched == pauseButton_[1];
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The mouse buttons work anywhere on the clock: an enabled button keeps
    // only its own left click; every other press is the mouse-button
    // command (pictures pass theirs on to the panel).
    if (onButton && static_cast<QWidget*>(watched)->isEnabled() &&
        mouse->button() == Qt::LeftButton) {
      return false;
    }
    if (fullScreenOn_) {
      // Full screen, each half of the screen is one player's, whichever
      // mouse button is pressed.
      const QRect area = screen() != nullptr ? screen()->geometry() : geometry();
      commands_->MouseButtonPress(
          clock::MouseButtonOfScreenHalf(mouse->globalPosition().x() - area.left(), area.width()));
      return true;
    }
    if (mouse->button() == Qt::LeftButton) {
      commands_->MouseButtonPress(1);
    } else if (mouse->button() == Qt::RightButton) {
      commands_->MouseButtonPress(2);
    }
    return true;
  }
  if (event->type() == QEvent::MouseMove && watched == client_) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF pos = mouse->position() / scaled_.Factor();
    const QSizeF client = QSizeF(client_->size()) / scaled_.Factor();
    if (commands_->ShouldRecentrePointer(pos.x() * kTwipsPerPixel, pos.y() * kTwipsPerPixel,
                                         client.width() * kTwipsPerPixel,
                                         client.height() * kTwipsPerPixel)) {
      QCursor::setPos(frameGeometry().center());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

clock::LayoutInput ClockWindow::MeasureLayout(const QRect& avail, const QWidget* sheet) const {
  clock::LayoutInput in;
  in.screenWidth = Twips(avail.width());
  in.screenHeight = Twips(avail.height());
  in.clockWidth = Twips(frameGeometry().width());
  in.clockHeight = Twips(frameGeometry().height());
  in.sheetExists = sheet != nullptr;
  in.sheetVisible = sheet != nullptr && sheet->isVisible();
  if (sheet != nullptr) {
    in.sheetWidth = Twips(sheet->frameGeometry().width());
    in.sheetHeight = Twips(sheet->frameGeometry().height());
  }
  return in;
}

void ClockWindow::LayoutWindows() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect avail = screen->availableGeometry();
  QWidget* sheet = windows_->ScoreSheetWidget();
  // The outer height follows from the fixed client area and the menu bar,
  // whose height depends on its captions.
  const QSize face = stage_->size();
  ApplyMenuTexts(commands_->MenuTexts());
  if (AtNormalSize()) {
    adjustSize();
  } else if (!fullScreenOn_ && !isMaximized()) {
    // A face the user made larger keeps its size: at start-up the size
    // stored for it was set while the menu bar still had no captions.
    resize(
        sizeHint().expandedTo(QSize(face.width(), face.height() + menuBar()->sizeHint().height())));
  }
  clock::LayoutInput in = MeasureLayout(avail, sheet);
  clock::LayoutPlan plan = commands_->PlanLayout(in);
  if (plan.showSheet && sheet == nullptr && deferSheet_) {
    // The clock shows without waiting for the sheet to be built.
    layoutPending_ = true;
    PlaceWindows(plan, avail, nullptr);
    return;
  }
  layoutPending_ = false;
  if (plan.showSheet) windows_->ShowScoreSheet();
  sheet = windows_->ScoreSheetWidget();
  if (plan.showSheet && sheet != nullptr && !in.sheetExists) {
    // The pair is centred on the sheet's height, known only now that it exists.
    in = MeasureLayout(avail, sheet);
    plan = commands_->PlanLayout(in);
  }
  if (sheet != nullptr && plan.restoreSheet && sheet->isMinimized()) sheet->showNormal();
  PlaceWindows(plan, avail, sheet);
  if (sheet != nullptr && plan.unloadSheet) {
    windows_->UnloadScoreSheet();
    sheet = nullptr;
  }
  // The first layout runs before the window manager has framed the windows
  // (at start-up, or for a sheet just shown): once their frames are known,
  // the same layout is made again with them. A layout that left the clock's
  // top alone (after the setup's CANCEL) has nothing to correct.
  placed_ = Placement{plan.moveClockTop, plan.showSheet, sheet, FrameOf(this), FrameOf(sheet)};
  if (sheet != nullptr) sheet->installEventFilter(this);
  // A frame can become known without any event to the window (its size
  // arrives after the window has moved): the frames are looked at for a
  // while as well.
  frameChecks_ = 0;
  if (placed_.active) frameWatch_.start();
}

void ClockWindow::PlaceWindows(const clock::LayoutPlan& plan, const QRect& avail, QWidget* sheet) {
  auto toPx = [](double twips) { return static_cast<int>(twips / kTwipsPerPixel); };
  const int top = plan.moveClockTop ? avail.top() + toPx(plan.clockTop) : y();
  // Full screen or maximised, the clock stays where it is.
  if (!fullScreenOn_ && !isMaximized()) move(avail.left() + toPx(plan.clockLeft), top);
  if (sheet != nullptr && plan.placeSheet) {
    const int sheetTop = plan.showSheet ? avail.top() + toPx(plan.sheetTop) : sheet->y();
    sheet->move(avail.left() + toPx(plan.sheetLeft), sheetTop);
  }
}

void ClockWindow::PlaceAgainIfFramesChanged() {
  // A layout the setup's CANCEL asked for is still to come.
  if (!placed_.active || commands_->ScoreSheetSkipPending()) return;
  QWidget* sheet = windows_->ScoreSheetWidget();
  if (sheet != placed_.sheet) {
    placed_.active = false;  // the sheet came or went since: a new layout will come
    return;
  }
  if (FrameOf(this) == placed_.clockFrame && FrameOf(sheet) == placed_.sheetFrame) return;
  // Maximised or minimised windows have frames of their own; no layout moves them.
  for (const QWidget* w : {static_cast<const QWidget*>(this), static_cast<const QWidget*>(sheet)}) {
    if (w != nullptr &&
        (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
      return;
    }
  }
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect avail = screen->availableGeometry();
  const clock::LayoutPlan plan = commands_->PlanLayout(MeasureLayout(avail, sheet));
  if (plan.showSheet != placed_.pair) {
    placed_.active = false;
    return;
  }
  placed_.clockFrame = FrameOf(this);
  placed_.sheetFrame = FrameOf(sheet);
  PlaceWindows(plan, avail, sheet);
}

bool ClockWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
      event->type() == QEvent::Show) {
    PlaceAgainIfFramesChanged();
  }
  return handled;
}

void ClockWindow::closeEvent(QCloseEvent* event) {
  commands_->Shutdown();
  blinkTimer_.stop();
  event->accept();
  QApplication::quit();
}

void ClockWindow::StoreWindowOptions() {
  if (options_ == nullptr) return;
  if (windowedSize_.isValid()) {
    options_->ClockWindowSize = {windowedSize_.width(), windowedSize_.height()};
  }
  options_->ClockFullScreen = fullScreenOn_;
  if (saveOptions_) saveOptions_();
}

void ClockWindow::CentreAlone() {
  if (isMinimized()) showNormal();
  activateWindow();
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // A clock made larger or full screen keeps its size and place.
  if (screen == nullptr || !AtNormalSize()) return;
  adjustSize();
  const QRect avail = screen->availableGeometry();
  PlaceWindows(clock::PlanClockAlone(MeasureLayout(avail, nullptr)), avail, nullptr);
}

}  // namespace kronopax::ui
