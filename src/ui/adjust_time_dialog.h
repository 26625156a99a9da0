// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clock > Adjust Time...: each player's clock and move number, set while the
// clock stands. OK applies the values through ApplyAdjustment; values that
// cannot be applied are named in a warning and the dialog stays open.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "clock/clock_adjustment.h"
#include "texts/text_table.h"

class QLineEdit;
class QSpinBox;

namespace kronopax::ui {

class AdjustTimeDialog : public QDialog {
  Q_OBJECT

 public:
  // `logAdjustment` receives the event log's line of an applied adjustment.
  AdjustTimeDialog(clock::ClockEngine& engine, const texts::TextTable& table, int languageIndex,
                   std::function<void(const std::string&)> logAdjustment,
                   QWidget* parent = nullptr);

  // The values as typed; nothing when a time cannot be read.
  std::optional<clock::ClockAdjustment> Values() const;

 private:
  void Accept();
  std::string Text(int base) const;

  clock::ClockEngine& engine_;
  const texts::TextTable& table_;
  int languageIndex_;
  std::function<void(const std::string&)> logAdjustment_;
  std::array<QLineEdit*, 2> time_{};
  std::array<QSpinBox*, 2> move_{};
};

}  // namespace kronopax::ui
