// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/more_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "texts/text_bases.h"

namespace kronopax::ui {

// Lets the user edit the low-time threshold and sound on a copy of the options. The constructor
// clamps that copy and fills the controls from it, and Chosen reads the controls back into another
// copy. The caller's options stay as they were, so it must take over the result itself after OK;
// Cancel needs no undoing.
MoreOptionsDialog::MoreOptionsDialog(const settings::ProgramOptions& options,
                                     const texts::TextTable& table, int languageIndex,
                                     QWidget* parent)
    : QDialog(parent), options_(options.Clamped()) {
  auto text = [&](int base) { return QString::fromStdString(table.Lookup(base, languageIndex)); };
  setObjectName("MoreOptionsDialog");
  setWindowTitle(text(texts::kMoreOptionsCaption));

  threshold_ = new QSpinBox(this);
  threshold_->setObjectName("LowTimeThreshold");
  // The range comes before the value, since a spin box cuts a value to the range it has: its
  // initial range ends at 99, and 120 set first would become 99.
  threshold_->setRange(0, settings::ProgramOptions::kMaxLowTimeThresholdSeconds);
  threshold_->setValue(options_.LowTimeThresholdSeconds);
  // A wheel turned over the dialog by accident changes nothing.
  threshold_->setFocusPolicy(Qt::StrongFocus);
  sound_ = new QCheckBox(text(texts::kLowTimeSoundCheck), this);
  sound_->setObjectName("LowTimeSound");
  sound_->setChecked(options_.LowTimeSound);

  auto* caption = new QLabel(text(texts::kLowTimeThresholdLabel), this);
  caption->setBuddy(threshold_);
  auto* form = new QFormLayout;
  form->addRow(caption, threshold_);
  form->addRow(sound_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(text(texts::kOkButton));
  buttons->button(QDialogButtonBox::Cancel)->setText(text(texts::kCancelButton));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The dialog takes the size its layout asks for, so longer captions widen it and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

settings::ProgramOptions MoreOptionsDialog::Chosen() const {
  // Starting from the stored copy carries along the options this dialog does not show.
  settings::ProgramOptions o = options_;
  o.LowTimeThresholdSeconds = threshold_->value();
  o.LowTimeSound = sound_->isChecked();
  return o.Clamped();
}

}  // namespace kronopax::ui
