// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

#include "services/platform.h"
#include "services/resource_picture.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

// A caption: plain text, wrapped, from its top left corner.
QLabel* CaptionLabel(QWidget* parent, const QString& name, int l, int t, int w, int h) {
  // The four numbers are twips measured from the parent's corner: a width of 4095 becomes 273
  // pixels at the normal scale.
  auto* lab = new QLabel(parent);
  lab->setObjectName(name);
  lab->setGeometry(TwipRect(l, t, w, h));
  // Left to itself, a QLabel guesses whether its text is markup; plain text shows a caption with
  // angle brackets as written.
  lab->setTextFormat(Qt::PlainText);
  lab->setWordWrap(true);
  lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return lab;
}

using settings::SetupCheck;
using settings::SetupLabel;
using settings::TimeColumn;

using services::Q;

// Buttons, check boxes and frame titles read "&" as an access key; the
// captions mean the character itself.
QString Literal(const std::string& s) { return Q(s).replace('&', QStringLiteral("&&")); }

// A loudspeaker with two sound waves, for the preview buttons.
QIcon SpeakerIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 54));
  QPainterPath body;
  body.moveTo(4, 12);
  body.lineTo(10, 12);
  body.lineTo(17, 5);
  body.lineTo(17, 27);
  body.lineTo(10, 20);
  body.lineTo(4, 20);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 44, 54), 2.2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting at
  // -50 degrees and spanning 100, each wave opens symmetrically to the right of the loudspeaker.
  p.drawArc(QRectF(13, 10, 10, 12), -50 * 16, 100 * 16);
  p.drawArc(QRectF(12, 5, 16, 22), -50 * 16, 100 * 16);
  return QIcon(pixmap);
}

// Check boxes do not wrap their text themselves; the fixed layout has room
// for two or three lines where one does not fit.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  // Skipping empty parts folds a run of blanks into one, so the wrapped text may be shorter than
  // the caption.
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString candidate = line.isEmpty() ? word : line + ' ' + word;
    // Greedy filling: with a width of 100, words of 40, 50 and 30 and a blank of 3, the first two
    // make 93 and stay together; the third would make 126 and starts a new line. A word wider than
    // the whole width is not broken, because an empty line takes any word.
    if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << line;
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines.join('\n');
}

// Fits the caption to the fixed box before showing it. The one-letter text is there to be
// measured: if the size hint is 30 pixels and the letter takes 6, the overhead is 24, and a box
// 108 pixels wide leaves 84 for each line. The box must therefore have its final width and font
// before this runs.
void DrawCheck(QCheckBox* box, const SetupLabel& label, int32_t value) {
  // What the box needs beside its text: the indicator, the spacing, margins.
  box->setText(QStringLiteral("x"));
  const int overhead = box->sizeHint().width() - box->fontMetrics().horizontalAdvance('x');
  box->setText(WrapToWidth(Literal(label.Caption), box->fontMetrics(), box->width() - overhead));
  // setChecked does not emit clicked, the signal the model is connected to, so drawing a value
  // does not send it back.
  box->setChecked(value != 0);
  box->setEnabled(label.Enabled);
}

// The caption goes in without Literal: a QLabel that has no buddy shows "&" as it stands, and
// doubling it would show two.
void DrawLabel(QLabel* l, const SetupLabel& label) {
  l->setText(Q(label.Caption));
  l->setToolTip(Q(label.Tip));
  l->setEnabled(label.Enabled);
  l->setVisible(label.Visible);
}

// Refills the box only when its entries differ from those shown, for instance after a change of
// language. Otherwise the items stay and just the selection and the enabled state are set.
void DrawList(QComboBox* box, const settings::SetupList& list, int32_t position) {
  QStringList entries;
  for (const std::string& e : list.Entries) entries << Q(e);
  QStringList shown;
  for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
  if (shown != entries) {
    box->clear();
    box->addItems(entries);
  }
  // This has to follow the refill, since clear() drops the selection. It does not emit activated,
  // so the model is not called; a position of -1 leaves nothing selected.
  box->setCurrentIndex(position);
  box->setEnabled(list.Enabled);
}

// Unlike the other draw helpers, this one can set off a connected signal: setValue emits
// valueChanged when the value moves. It therefore belongs inside Redraw, under its Drawing guard.
// The bar also clamps the value to the range given when it was built.
void DrawScroll(QScrollBar* bar, int32_t value, bool enabled) {
  bar->setValue(value);
  bar->setEnabled(enabled);
}

}  // namespace

// Builds the controls without texts or values; those arrive with Load. The model is kept by
// reference and must outlive the dialog.
SetupDialog::SetupDialog(settings::SetupDialogModel& model, const app::Rgb& formBackColour,
                         QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("SetupDialog");
  Build(formBackColour);
}

template <typename F>
void SetupDialog::Forward(F&& call) {
  // A false result skips the drawing. Otherwise one user action makes a full circle: a dragged bar
  // emits valueChanged, SetScroll changes the model, and Redraw writes the new state to all the
  // controls, including those the change affected indirectly.
  if (!calls_.Forward(call)) return;
  Redraw();
}

// Font and palette are set on the dialog before any child is made, and the children inherit them.
// The size is fixed, 720 by 376 pixels at the normal scale, so every position below can be a
// constant.
void SetupDialog::Build(const app::Rgb& back) {
  setFixedSize(Px(10800), Px(5640));
  setFont(LiberationSans(8));
  QPalette pal = palette();
  const QColor backColour(back.r, back.g, back.b);
  pal.setColor(QPalette::Window, backColour);
  pal.setColor(QPalette::Button, backColour);
  // The style's disabled grey is the window's own grey; a disabled value
  // must still be read.
  const QColor disabledText(118, 118, 118);
  // Labels draw with WindowText, edit fields and lists with Text, and buttons with ButtonText, so
  // all three roles need the readable grey.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    pal.setColor(QPalette::Disabled, role, disabledText);
  }
  setPalette(pal);
  setAutoFillBackground(true);

  auto frame = [this](const char* name, int l, int t, int w, int h) {
    auto* g = new QGroupBox(this);
    g->setObjectName(name);
    g->setGeometry(TwipRect(l, t, w, h));
    return g;
  };
  const auto label = CaptionLabel;
  // Makes the list and leaves connecting it to the caller, as each list calls a different model
  // method. The event filter goes on every list, but eventFilter acts on the moves list alone.
  auto list = [this](QWidget* parent, const char* name, int l, int t, int w) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setGeometry(TwipRect(l, t, w, 330));
    box->setMaxVisibleItems(12);
    box->installEventFilter(this);
    return box;
  };
  auto check = [this](QWidget* parent, const char* name, int l, int t, int w, int h,
                      SetupCheck which) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(TwipRect(l, t, w, h));
    // clicked comes from the user and not from setChecked. `which` is captured by value because
    // the connection outlives this helper's call.
    connect(box, &QCheckBox::clicked, this,
            [this, which](bool on) { Forward([&] { model_.SetCheck(which, on ? 1 : 0); }); });
    return box;
  };
  auto button = [this](QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(TwipRect(l, t, w, h));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a name box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
  };

  clockTypeFrame_ = frame("ClockTypeFrame", 120, 120, 4335, 1095);
  clockTypePrompt_ = label(clockTypeFrame_, "ClockTypePrompt", 120, 360, 4095, 240);
  clockTypeCombo_ = list(clockTypeFrame_, "ClockTypeCombo", 120, 600, 4095);
  // activated is emitted when the user picks an entry, even the one already selected, and not when
  // DrawList sets the index. The other lists are connected in the same way.
  connect(clockTypeCombo_, &QComboBox::activated, this,
          [this](int i) { Forward([&] { model_.SelectClockType(i); }); });

  scoreSheetFrame_ = frame("ScoreSheetFrame", 4680, 120, 4335, 1095);
  openScoreSheetCheck_ = check(scoreSheetFrame_, "OpenScoreSheetCheck", 120, 360, 1890, 495,
                               SetupCheck::OpenScoreSheet);
  movesPrompt_ = label(scoreSheetFrame_, "MovesPrompt", 2070, 315, 1425, 615);
  movesCombo_ = list(scoreSheetFrame_, "MovesCombo", 3600, 480, 615);
  connect(movesCombo_, &QComboBox::activated, this,
          [this](int i) { Forward([&] { model_.MovesClick(i); }); });

  languageFrame_ = frame("frameLanguage", 9120, 135, 1575, 1095);
  languageCombo_ = list(languageFrame_, "cmbLanguage", 120, 465, 1335);
  connect(languageCombo_, &QComboBox::activated, this,
          [this](int i) { Forward([&] { model_.SelectLanguage(i); }); });

  playerFrame_ = frame("PlayerFrame", 120, 1320, 8895, 3015);
  BuildPlayerFrame(playerFrame_);

  auto* buttonFrame = frame("ButtonFrame", 9120, 1320, 1575, 4230);
  // A blank title, so that its border starts where its titled neighbours' do.
  buttonFrame->setTitle(QStringLiteral(" "));
  // The free space above the buttons carries the program's mark.
  auto* mark = new QLabel(buttonFrame);
  mark->setObjectName("SetupMark");
  mark->setPixmap(services::LoadResourceIcon("AS").pixmap(Px(900), Px(900)));
  mark->setAlignment(Qt::AlignCenter);
  mark->setGeometry(TwipRect(135, 240, 1335, 975));
  // Below it, the options kept beside the settings record.
  moreOptionsButton_ = button(buttonFrame, "MoreOptionsButton", 135, 1275, 1335, 375);
  connect(moreOptionsButton_, &QPushButton::clicked, this, [this] {
    // The callback is looked up at the click, so it may be assigned after construction. While it
    // is empty, the button does nothing.
    if (onMoreOptions) onMoreOptions();
  });
  blitzButton_ = button(buttonFrame, "BlitzButton", 135, 1755, 1335, 375);
  defaultButton_ = button(buttonFrame, "DefaultButton", 135, 2235, 1335, 375);
  helpButton_ = button(buttonFrame, "HelpButton", 135, 2715, 1335, 375);
  cancelButton_ = button(buttonFrame, "CancelButton", 135, 3195, 1335, 375);
  okButton_ = button(buttonFrame, "cmdOK", 135, 3675, 1335, 375);
  connect(blitzButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.ApplyBlitzPreset(); }); });
  connect(defaultButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.DefaultButton(); }); });
  // Help bypasses Forward, so no redraw follows it.
  connect(helpButton_, &QPushButton::clicked, this, [this] { model_.Help(); });
  // Goes through the same override as Escape and the close box, so the model hears of the cancel
  // whichever way it comes.
  connect(cancelButton_, &QPushButton::clicked, this, &SetupDialog::reject);
  connect(okButton_, &QPushButton::clicked, this, &SetupDialog::OkClicked);

  soundFrame_ = frame("SoundFrame", 120, 4440, 4335, 1095);
  buttonSoundCaption_ = label(soundFrame_, "ButtonSoundCaption", 120, 360, 1455, 240);
  buttonSoundCombo_ = list(soundFrame_, "ButtonSoundCombo", 120, 600, 1455);
  // The sound names are long for their boxes in French and Turkish.
  buttonSoundCombo_->setFont(LiberationSans(7));
  flagSoundCaption_ = label(soundFrame_, "FlagSoundCaption", 2280, 360, 1455, 240);
  flagSoundCombo_ = list(soundFrame_, "FlagSoundCombo", 2280, 600, 1455);
  flagSoundCombo_->setFont(LiberationSans(7));
  connect(buttonSoundCombo_, &QComboBox::activated, this,
          [this](int i) { Forward([&] { model_.SelectButtonSound(i); }); });
  connect(flagSoundCombo_, &QComboBox::activated, this,
          [this](int i) { Forward([&] { model_.SelectFlagSound(i); }); });
  const QIcon speaker = SpeakerIcon();
  for (int i = 0; i < 2; ++i) {
    // Each preview button stands just right of its list: the button-sound list ends at 120 + 1455
    // = 1575 and its preview starts at 1680; the flag-sound list ends at 3735 and its preview
    // starts at 3840. The index passed to PreviewSound follows the same order.
    previewButton_[i] = button(soundFrame_, i == 0 ? "PreviewButton0" : "PreviewButton1",
                               i == 0 ? 1680 : 3840, 600, 375, 360);
    previewButton_[i]->setIcon(speaker);
    previewButton_[i]->setIconSize(QSize(Px(240), Px(240)));
    // The button shows an icon and no text, so a screen reader needs this name.
    previewButton_[i]->setAccessibleName(i == 0 ? "Preview button sound" : "Preview flag sound");
    connect(previewButton_[i], &QPushButton::clicked, this, [this, i] { model_.PreviewSound(i); });
  }

  generalFrame_ = frame("GeneralFrame", 4680, 4440, 4335, 1095);
  showMoveNumberCheck_ =
      check(generalFrame_, "ShowMoveNumberCheck", 120, 240, 1620, 735, SetupCheck::ShowMoveNumber);
  turnClockCheck_ =
      check(generalFrame_, "TurnClockCheck", 1785, 285, 1290, 690, SetupCheck::TurnClock);
  countDownCheck_ =
      check(generalFrame_, "CountDownCheck", 3120, 255, 1170, 720, SetupCheck::CountDown);
  // Three narrow boxes side by side: a size smaller keeps each to two lines.
  for (QCheckBox* box : {showMoveNumberCheck_, turnClockCheck_, countDownCheck_}) {
    // Must be set before the first Redraw, because DrawCheck wraps the caption by the metrics of
    // the box's own font.
    box->setFont(LiberationSans(7.5));
  }
}

// Builds the same columns twice, White's at the left and Black's 4440 twips further right. Index 0
// or 1 in each array is turned into a player by PlayerAt, here and in Redraw alike.
void SetupDialog::BuildPlayerFrame(QWidget* frame) {
  auto label = [frame](const QString& name, int l, int t, int w, int h) {
    return CaptionLabel(frame, name, l, t, w, h);
  };
  auto value = [frame](const QString& name, int l) {
    auto* lab = new QLabel(frame);
    lab->setObjectName(name);
    lab->setGeometry(TwipRect(l, 1800, 1335, 450));
    lab->setTextFormat(Qt::PlainText);
    lab->setAlignment(Qt::AlignCenter);
    lab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lab->setFont(LiberationSans(14));
    return lab;
  };
  auto scroll = [this, frame](const QString& name, int l, int lo, int hi, int large,
                              TimeColumn column, int p) {
    auto* bar = new QScrollBar(Qt::Horizontal, frame);
    bar->setObjectName(name);
    bar->setGeometry(TwipRect(l, 2280, 1335, 255));
    // The range is set before the connection below. A range that excludes the bar's initial 0
    // moves the value at once, and that signal would otherwise reach the model during
    // construction.
    bar->setRange(lo, hi);
    bar->setSingleStep(1);
    bar->setPageStep(large);
    // Tracking is on: the value label follows while the bar is dragged.
    connect(bar, &QScrollBar::valueChanged, this, [this, column, p](int v) {
      Forward([&] { model_.SetScroll(column, PlayerAt(static_cast<std::size_t>(p)), v); });
    });
    return bar;
  };

  whiteNameCaption_ = label("WhiteNameCaption", 120, 360, 4215, 240);
  blackNameCaption_ = label("BlackNameCaption", 4560, 360, 4215, 240);
  for (int p = 0; p < 2; ++p) {
    const int half = p == 0 ? 0 : 4440;
    nameBox_[p] = new QLineEdit(frame);
    nameBox_[p]->setObjectName(QStringLiteral("PlayerNameBox%1").arg(p));
    nameBox_[p]->setGeometry(TwipRect(120 + half, 600, 4215, 495));
    nameBox_[p]->setFont(DejaVuSans(11));
    // textEdited reports typing and not setText. The name goes straight to the model without a
    // redraw, as no other control has to follow each letter.
    connect(nameBox_[p], &QLineEdit::textEdited, this, [this, p](const QString& text) {
      model_.SetPlayerName(PlayerAt(static_cast<std::size_t>(p)), text.toStdString());
    });

    // The column captions take two lines in every language at this size.
    firstCaption_[p] =
        label(QStringLiteral("FirstPeriodCaption%1").arg(p), 120 + half, 1320, 1335, 495);
    secondCaption_[p] =
        label(QStringLiteral("SecondPeriodCaption%1").arg(p), 1680 + half, 1320, 1215, 495);
    bonusCaption_[p] = label(QStringLiteral("BonusCaption%1").arg(p), 3000 + half, 1320, 1335, 495);
    for (QLabel* caption : {firstCaption_[p], secondCaption_[p], bonusCaption_[p]}) {
      caption->setFont(LiberationSans(7.5));
    }
    firstValue_[p] = value(QStringLiteral("FirstPeriodValue%1").arg(p), 120 + half);
    secondValue_[p] = value(QStringLiteral("SecondPeriodValue%1").arg(p), 1560 + half);
    bonusValue_[p] = value(QStringLiteral("BonusValue%1").arg(p), 3000 + half);
    firstScroll_[p] = scroll(QStringLiteral("FirstPeriodScroll%1").arg(p), 120 + half,
                             settings::kFirstPeriodScrollMin, settings::kFirstPeriodScrollMax, 5,
                             TimeColumn::FirstPeriod, p);
    secondScroll_[p] = scroll(QStringLiteral("SecondPeriodScroll%1").arg(p), 1560 + half,
                              settings::kSecondPeriodScrollMin, settings::kSecondPeriodScrollMax, 5,
                              TimeColumn::SecondPeriod, p);
    bonusScroll_[p] =
        scroll(QStringLiteral("BonusScroll%1").arg(p), 3000 + half, settings::kBonusScrollMin,
               settings::kBonusScrollMax, 10, TimeColumn::Bonus, p);
  }
  // Below White's columns: the periods read hours : minutes, the bonus
  // minutes : seconds; Black's columns stand in the same order.
  unitLabel_[0] = label("UnitLabel0", 120, 2580, 2775, 300);
  unitLabel_[1] = label("UnitLabel1", 3000, 2580, 1335, 300);
  // Replaces the left alignment from CaptionLabel. The first label runs from 120 to 2895, exactly
  // the span of the two period columns, so its text is centred beneath both.
  for (QLabel* unit : unitLabel_) unit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

settings::LocateResult SetupDialog::Load() {
  settings::LocateResult located = model_.Load();
  // When the load fails nothing is drawn, and the caller gets the result to act on.
  if (located) Redraw();
  return located;
}

// Writes the model's whole state to the controls, so it can be called after any change without
// knowing what changed. Load and OkClicked call it directly, outside Forward.
void SetupDialog::Redraw() {
  // The guard must come first and live until the function returns, because the scroll bars emit
  // valueChanged while they are being set.
  const ControlCalls::Drawing drawing(calls_);
  const settings::SetupDialogView& v = model_.View();
  const settings::SetupDialogValues& d = model_.Values();
  setWindowTitle(Q(v.WindowCaption));
  clockTypeFrame_->setTitle(Literal(v.ClockTypeFrame));
  scoreSheetFrame_->setTitle(Literal(v.ScoreSheetFrame));
  languageFrame_->setTitle(Literal(v.LanguageFrame));
  playerFrame_->setTitle(Literal(v.PlayerFrame));
  soundFrame_->setTitle(Literal(v.SoundFrame));
  generalFrame_->setTitle(Literal(v.GeneralFrame));
  DrawLabel(clockTypePrompt_, v.ClockTypePrompt);
  DrawLabel(movesPrompt_, v.MovesPrompt);
  DrawLabel(whiteNameCaption_, v.WhiteNameCaption);
  DrawLabel(blackNameCaption_, v.BlackNameCaption);
  DrawLabel(buttonSoundCaption_, v.ButtonSoundCaption);
  DrawLabel(flagSoundCaption_, v.FlagSoundCaption);
  for (int i = 0; i < 2; ++i) DrawLabel(unitLabel_[i], v.UnitLabel[i]);

  const QFont valueFont = LiberationSans(14, v.ValueLabelsBold);
  for (int p = 0; p < 2; ++p) {
    const Player player = PlayerAt(static_cast<std::size_t>(p));
    const QString name = Q(d.PlayerNameBox[player]);
    // setText would move the cursor to the end and drop the selection and undo history, so an
    // unchanged name is left alone.
    if (nameBox_[p]->text() != name) nameBox_[p]->setText(name);
    nameBox_[p]->setToolTip(Q(v.PlayerNameTip[player]));
    DrawLabel(firstCaption_[p], v.FirstPeriodCaption[player]);
    DrawLabel(secondCaption_[p], v.SecondPeriodCaption[player]);
    DrawLabel(bonusCaption_[p], v.BonusCaption[player]);
    for (QLabel* value : {firstValue_[p], secondValue_[p], bonusValue_[p]}) {
      value->setFont(valueFont);
    }
    DrawLabel(firstValue_[p], v.FirstPeriodValue[player]);
    DrawLabel(secondValue_[p], v.SecondPeriodValue[player]);
    DrawLabel(bonusValue_[p], v.BonusValue[player]);
    DrawScroll(firstScroll_[p], d.FirstPeriodScroll[player], v.FirstPeriodScrollEnabled[player]);
    DrawScroll(secondScroll_[p], d.SecondPeriodScroll[player], v.SecondPeriodScrollEnabled[player]);
    DrawScroll(bonusScroll_[p], d.BonusScroll[player], v.BonusScrollEnabled[player]);
    // Here the index means a sound and not a player: 0 is the button sound, 1 the flag sound. The
    // loop merely has the same length.
    previewButton_[p]->setToolTip(Q(v.PreviewTip[p]));
  }

  DrawCheck(openScoreSheetCheck_, v.OpenScoreSheetCheck, d.OpenScoreSheetCheck);
  DrawCheck(showMoveNumberCheck_, v.ShowMoveNumberCheck, d.ShowMoveNumberCheck);
  DrawCheck(turnClockCheck_, v.TurnClockCheck, d.TurnClockCheck);
  DrawCheck(countDownCheck_, v.CountDownCheck, d.CountDownCheck);

  DrawList(clockTypeCombo_, v.ClockTypeCombo, d.ClockTypeCombo);
  DrawList(movesCombo_, v.MovesCombo, d.MovesCombo);
  DrawList(languageCombo_, v.LanguageCombo, d.LanguageCombo);
  DrawList(buttonSoundCombo_, v.ButtonSoundCombo, d.ButtonSoundCombo);
  DrawList(flagSoundCombo_, v.FlagSoundCombo, d.FlagSoundCombo);

  blitzButton_->setText(Literal(v.BlitzButton));
  defaultButton_->setText(Literal(v.DefaultButton));
  helpButton_->setText(Literal(v.HelpButton));
  cancelButton_->setText(Literal(v.CancelButton));
  okButton_->setText(Literal(v.OkButton));
  moreOptionsButton_->setText(Literal(v.MoreOptionsButton));
}

bool SetupDialog::eventFilter(QObject* watched, QEvent* event) {
  // A character typed into the moves list goes to its rules, which refuse it;
  // the arrow keys choose as a click does.
  if (watched == movesCombo_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Arrow and function keys carry no text, and Enter carries an unprintable one, so they pass on
    // to the list. So does the space bar, which opens it. The emptiness test must come first, as
    // at(0) needs a character.
    if (!text.isEmpty() && text.at(0).isPrint() && text != QLatin1String(" ")) {
      Forward([&] {
        // Typing "7" reports the key press first and then the text "7", both within one Forward,
        // so a single redraw follows the pair.
        model_.MovesKeyPress();
        model_.MovesTextChanged(text.toStdString());
      });
      // Returning true keeps the key from the list, which would otherwise use it to jump to a
      // matching entry.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog closes only when the model accepts the values. On a refusal it stays open and is
// redrawn, so whatever Ok changed in the model becomes visible.
void SetupDialog::OkClicked() {
  if (model_.Ok()) {
    accept();
  } else {
    Redraw();
  }
}

void SetupDialog::reject() {
  // The model is told before the base class hides the dialog and reports the rejected result to
  // its caller.
  model_.Cancel();
  QDialog::reject();
}

}  // namespace kronopax::ui
