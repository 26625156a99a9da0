// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes of the program: a notice has the information icon and OK, a
// warning the warning icon and OK; a confirmation the question icon, OK and
// Cancel with Cancel the default.

#include <QWidget>

#include "clock/ports.h"

namespace kronopax::ui {

class QtMessagePort : public clock::MessagePort {
 public:
  explicit QtMessagePort(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Notice(const std::string& text, const std::string& title) override;
  void Warning(const std::string& text, const std::string& title) override;
  bool Confirm(const std::string& text, const std::string& title) override;
  bool AskYesNo(const std::string& text, const std::string& title, bool noIsDefault) override;

 private:
  QWidget* parent_;
};

}  // namespace kronopax::ui
