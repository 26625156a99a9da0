// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "More Options", opened from the setup dialog: the low-time warning's
// threshold and sound, which live in kronopax.conf beside the settings record.

#include <QDialog>

#include "settings/program_options.h"
#include "texts/text_table.h"

class QCheckBox;
class QSpinBox;

namespace kronopax::ui {

class MoreOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  MoreOptionsDialog(const settings::ProgramOptions& options, const texts::TextTable& table,
                    int languageIndex, QWidget* parent = nullptr);
  // The options shown, with the user's changes (use after OK).
  settings::ProgramOptions Chosen() const;

 private:
  settings::ProgramOptions options_;
  QSpinBox* threshold_ = nullptr;
  QCheckBox* sound_ = nullptr;
};

}  // namespace kronopax::ui
