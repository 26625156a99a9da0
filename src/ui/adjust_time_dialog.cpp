// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adjust_time_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "services/platform.h"
#include "texts/text_bases.h"

namespace kronopax::ui {

namespace {
using services::Q;
}  // namespace

AdjustTimeDialog::AdjustTimeDialog(clock::ClockEngine& engine, const texts::TextTable& table,
                                   int languageIndex,
                                   std::function<void(const std::string&)> logAdjustment,
                                   QWidget* parent)
    : QDialog(parent),
      engine_(engine),
      table_(table),
      languageIndex_(languageIndex),
      logAdjustment_(std::move(logAdjustment)) {
  setObjectName("AdjustTimeDialog");
  setWindowTitle(Q(Text(texts::kAdjustDialogCaption)));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(Q(Text(texts::kAdjustTimeLabel)), this), 0, 1);
  grid->addWidget(new QLabel(Q(Text(texts::kAdjustMoveLabel)), this), 0, 2);

  // The fields are filled once from this snapshot; nothing in the dialog refreshes them while it
  // is open.
  const clock::ClockAdjustment now = clock::CurrentAdjustment(engine.Tc(), engine.State());
  const std::array<int, 2> sides{texts::kWhiteHeading, texts::kBlackHeading};
  const auto& names = engine.Options().PlayerNames;
  // Hours, then minutes and seconds below 60.
  const QRegularExpression shape(QStringLiteral(R"(\s*\d{1,2}:[0-5]?\d:[0-5]?\d\s*)"));
  // Row p is a screen position, while the clock arrays are indexed by PlayerAt(p). If PlayerAt(0)
  // is 1, row 0 shows ClockValue[1]. Values() must use the same mapping, or the two players'
  // entries would be swapped.
  for (int p = 0; p < 2; ++p) {
    QString side = Q(Text(sides[p]));
    if (!names[PlayerAt(p)].empty()) side += QStringLiteral(" (%1)").arg(Q(names[PlayerAt(p)]));
    grid->addWidget(new QLabel(side, this), p + 1, 0);
    time_[p] = new QLineEdit(Q(clock::AdjustmentTimeText(now.ClockValue[PlayerAt(p)])), this);
    time_[p]->setObjectName(QStringLiteral("AdjustTime%1").arg(p));
    // The validator refuses keys that can't lead to a match, such as the 5 in "1:75", but an
    // unfinished "1:30" can stay in the field. OK is still available then, so Values() has to
    // parse the text again.
    time_[p]->setValidator(new QRegularExpressionValidator(shape, time_[p]));
    grid->addWidget(time_[p], p + 1, 1);
    move_[p] = new QSpinBox(this);
    move_[p]->setObjectName(QStringLiteral("AdjustMove%1").arg(p));
    // The range must come before the value: a new QSpinBox allows 0 to 99 and clamps, so a move
    // number of 120 set first would become 99.
    move_[p]->setRange(0, clock::kMaxAdjustedMove);
    move_[p]->setValue(now.MoveNumbers[PlayerAt(p)]);
    grid->addWidget(move_[p], p + 1, 2);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Q(Text(texts::kOkButton)));
  buttons->button(QDialogButtonBox::Ok)->setObjectName("AdjustOk");
  buttons->button(QDialogButtonBox::Cancel)->setText(Q(Text(texts::kCancelButton)));
  // OK goes to Accept(), not straight to QDialog::accept, so that bad input can keep the dialog
  // open. Cancel closes it without touching the engine.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Accept(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

std::string AdjustTimeDialog::Text(int base) const {
  return texts::CaptionText(table_.Lookup(base, languageIndex_));
}

// All or nothing: one time that doesn't parse discards both rows, so the engine is never handed a
// half-filled adjustment.
std::optional<clock::ClockAdjustment> AdjustTimeDialog::Values() const {
  clock::ClockAdjustment values;
  for (int p = 0; p < 2; ++p) {
    const auto seconds = clock::ParseAdjustmentTime(time_[p]->text().toStdString());
    if (!seconds) return std::nullopt;
    values.ClockValue[PlayerAt(p)] = *seconds;
    values.MoveNumbers[PlayerAt(p)] = move_[p]->value();
  }
  return values;
}

void AdjustTimeDialog::Accept() {
  const std::optional<clock::ClockAdjustment> values = Values();
  std::optional<std::string> log;
  if (values) log = clock::ApplyAdjustment(engine_, *values);
  // Empty either because a time didn't parse or because ApplyAdjustment returned nothing; both
  // give the same warning, and the return leaves the dialog open with the typed entries. The test
  // is on the optional, so an empty log string still counts as success.
  if (!log) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), Q(Text(texts::kAdjustBadInput)),
                    QMessageBox::Ok, this);
    box.setObjectName("WarningBox");
    box.exec();
    return;
  }
  // The callback may be unset, and calling an empty std::function throws. It runs only after the
  // engine has taken the adjustment.
  if (logAdjustment_) logAdjustment_(*log);
  accept();
}

}  // namespace kronopax::ui
