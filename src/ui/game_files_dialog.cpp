// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/game_files_dialog.h"

#include <QCollator>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "io/text.h"
#include "services/platform.h"
#include "services/resource_picture.h"
#include "texts/text_table.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

using services::Q;

// Buttons read "&" as an access key; the captions mean the character itself.
QString Literal(const std::string& s) { return Q(s).replace('&', QStringLiteral("&&")); }

}  // namespace

// The model is kept by reference, so it must outlive the dialog. The captions and rows are not set
// here; they come with the first Redraw.
GameFilesDialog::GameFilesDialog(games::GameFilesDialogModel& model, const app::Rgb& formBackColour,
                                 QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName("GameFilesDialog");
  Build(formBackColour);
}

template <typename F>
void GameFilesDialog::Forward(F&& call) {
  // A dropped call also skips the redraw, so signals raised while Redraw sets the controls cannot
  // start it again.
  if (!calls_.Forward(call)) return;
  Redraw();
  // The model's Closed flag is read after the call, whichever control made it, and the dialog then
  // ends with the Accepted result.
  if (model_.View().Closed) accept();
}

void GameFilesDialog::Build(const app::Rgb& back) {
  // The children are placed by fixed coordinates with no layout, so the size is fixed to match
  // them. Across, the buttons end at 3960 + 1320 = 5280, which leaves the same 120 margin as on
  // the left.
  setFixedSize(Px(5400), Px(3930));
  setFont(LiberationSans(8));
  setWindowIcon(services::LoadResourceIcon("diskette"));
  QPalette pal = palette();
  const QColor backColour(back.r, back.g, back.b);
  pal.setColor(QPalette::Window, backColour);
  pal.setColor(QPalette::Button, backColour);
  setPalette(pal);
  setAutoFillBackground(true);

  auto label = [this](const char* name, int top) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    // Each label ends where its control begins: 120 + 285 = 405 for the list and 3135 + 285 = 3420
    // for the name box.
    l->setGeometry(TwipRect(120, top, 3660, 285));
    l->setFont(LiberationSans(8, true));
    return l;
  };
  savedGamesLabel_ = label("SavedGamesLabel", 120);
  selectedGameLabel_ = label("SelectedGameLabel", 3135);

  savedGamesList_ = new QListWidget(this);
  savedGamesList_->setObjectName("SavedGamesList");
  savedGamesList_->setGeometry(TwipRect(120, 405, 3660, 2610));
  savedGamesList_->setFont(LiberationSans(9));
  connect(savedGamesList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Forward([&] { model_.ClickRow(savedGamesList_->row(item)); });
  });
  // Only a row the user chose names the game: a click, or Return on the row
  // the arrow keys moved to. The row Qt makes current when the list takes
  // the focus is no choice.
  connect(savedGamesList_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    Forward([&] { model_.ClickRow(savedGamesList_->row(item)); });
  });
  // Qt reports a click before the double click, so the model gets ClickRow for the row ahead of
  // DoubleClickRow.
  connect(savedGamesList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Forward([&] { model_.DoubleClickRow(savedGamesList_->row(item)); });
  });

  gameNameBox_ = new QLineEdit(this);
  gameNameBox_->setObjectName("GameNameBox");
  gameNameBox_->setGeometry(TwipRect(120, 3420, 3660, 375));
  gameNameBox_->setFont(LiberationSans(9));
  gameNameBox_->installEventFilter(this);
  // textEdited reports the user's edits only; unlike textChanged, it stays silent when Redraw
  // calls setText.
  connect(gameNameBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
    Forward([&] { model_.NameChanged(text.toStdString()); });
  });

  auto button = [this](const char* name, int top) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(TwipRect(3960, top, 1320, 375));
    // Enter in the name box starts nothing.
    b->setAutoDefault(false);
    return b;
  };
  // The three action buttons share one place; the mode shows one of them.
  loadButton_ = button("LoadButton", 405);
  saveButton_ = button("SaveButton", 405);
  deleteButton_ = button("DeleteButton", 405);
  helpButton_ = button("HelpButton", 900);
  closeButton_ = button("CloseButton", 3420);
  connect(loadButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.LoadButton(); }); });
  connect(saveButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.SaveButton(); }); });
  connect(deleteButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.DeleteButton(); }); });
  connect(helpButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.HelpButton(); }); });
  connect(closeButton_, &QPushButton::clicked, this,
          [this] { Forward([&] { model_.CloseButton(); }); });
}

std::function<bool(const std::string&, const std::string&)> GameFilesDialog::NameOrder(
    int languageIndex) {
  // English stands for every index that is neither Turkish nor French.
  QLocale locale(QLocale::English, QLocale::UnitedKingdom);
  if (languageIndex == texts::kTurkish) locale = QLocale(QLocale::Turkish, QLocale::Turkey);
  if (languageIndex == texts::kFrench) locale = QLocale(QLocale::French, QLocale::France);
  // Copies of the returned function share this one collator, which lives as long as the last copy.
  auto collator = std::make_shared<QCollator>(locale);
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  // Runs of digits compare as numbers, so "Game 2" comes before "Game 10".
  collator->setNumericMode(true);
  return [collator](const std::string& a, const std::string& b) {
    // "Anna" and "anna" compare as 0 here, so the plain string comparison decides and puts "Anna"
    // first.
    const int order = collator->compare(Q(a), Q(b));
    // Names the collation cannot tell apart still get one order.
    return order != 0 ? order < 0 : a < b;
  };
}

void GameFilesDialog::Load() {
  // The model loads first because Redraw takes all it shows from the model's view.
  model_.Load();
  Redraw();
  // Typing goes to the name box, which opens empty.
  setTabOrder(gameNameBox_, savedGamesList_);
  gameNameBox_->setFocus();
}

void GameFilesDialog::PlaceOver(const QWidget& clockWindow) {
  const QRect clock = clockWindow.frameGeometry();
  // With the clock's left edge at 100 and its width 800, a dialog 360 wide goes to 100 + 440 / 2 =
  // 320. A dialog wider than the clock starts to the left of it.
  move(clock.left() + (clock.width() - frameGeometry().width()) / 2,
       clock.top() + clock.height() * 3 / 4);
}

void GameFilesDialog::Redraw() {
  // Held until the method returns, so no signal from the setters below reaches the model.
  const ControlCalls::Drawing drawing(calls_);
  const games::GameFilesDialogView& v = model_.View();
  setWindowTitle(Q(v.Caption));
  savedGamesLabel_->setText(Q(v.SavedGamesLabel));
  selectedGameLabel_->setText(Q(v.SelectedGameLabel));

  QStringList rows;
  for (const std::string& name : v.SavedGames) rows << Q(name);
  QStringList shown;
  for (int i = 0; i < savedGamesList_->count(); ++i) shown << savedGamesList_->item(i)->text();
  // The list is refilled only when its rows differ. Clearing deletes every item, and Redraw also
  // runs from the list's own click handlers, so an unchanged list keeps its items and its scroll
  // position.
  if (shown != rows) {
    savedGamesList_->clear();
    savedGamesList_->addItems(rows);
  }
  // This follows the refill because clearing the list drops the current row; an index of -1 leaves
  // no row current.
  savedGamesList_->setCurrentRow(v.ListIndex);
  savedGamesList_->setToolTip(Q(v.ListTip));

  // setText moves the cursor to the end and clears the undo history, so equal text is left alone;
  // otherwise typing in the middle of a name would throw the cursor to the end after each
  // character.
  if (gameNameBox_->text() != Q(v.GameName)) gameNameBox_->setText(Q(v.GameName));
  gameNameBox_->setToolTip(Q(v.GameNameTip));

  // A caption such as "Save & Close" is set as "Save && Close" and shows a single "&".
  loadButton_->setText(Literal(v.LoadButton));
  saveButton_->setText(Literal(v.SaveButton));
  deleteButton_->setText(Literal(v.DeleteButton));
  helpButton_->setText(Literal(v.HelpButton));
  closeButton_->setText(Literal(v.CloseButton));
  loadButton_->setVisible(v.LoadButtonVisible);
  saveButton_->setVisible(v.SaveButtonVisible);
  deleteButton_->setVisible(v.DeleteButtonVisible);
}

bool GameFilesDialog::eventFilter(QObject* watched, QEvent* event) {
  // Typed characters pass the name rules; editing keys and shortcuts (a
  // paste, say) go through, and the change check judges what they bring.
  if (watched == gameNameBox_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // As UCS-4, a character outside the basic plane is one code, not two surrogates. Keys without
    // text, such as the arrows, give an empty list and pass.
    const QList<uint> codes = text.toUcs4();
    // Codes below 32 skip the name rules, except the backspace: Ctrl+V, for one, arrives as 22.
    // The length given to the filter is that before the key takes effect.
    if (!codes.isEmpty() &&
        (codes.front() >= 32 || codes.front() == static_cast<uint>(io::kBackspace)) &&
        !games::GameFilesDialogModel::FilterNameKey(
            static_cast<char32_t>(codes.front()), static_cast<int>(gameNameBox_->text().size()))) {
      // The key is consumed here: the box never sees it, so no textEdited follows and the model is
      // not called.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kronopax::ui
