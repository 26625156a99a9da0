// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_boxes.h"
#include "services/platform.h"

#include <QMessageBox>

namespace kronopax::ui {

namespace {

using services::Q;

}  // namespace

// exec() runs an event loop of its own, so the call returns only when the box is gone, and timers
// and repaints go on meanwhile. parent_ is read at each call: a box made after SetParent belongs
// to the new parent.
void QtMessagePort::Notice(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Information, Q(title), Q(text), QMessageBox::Ok, parent_);
  box.setObjectName("NoticeBox");
  box.exec();
}

void QtMessagePort::Warning(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Warning, Q(title), Q(text), QMessageBox::Ok, parent_);
  box.setObjectName("WarningBox");
  box.exec();
}

bool QtMessagePort::Confirm(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::Ok | QMessageBox::Cancel,
                  parent_);
  box.setObjectName("ConfirmBox");
  // Enter on a fresh box and Escape both answer Cancel, so true needs a deliberate OK.
  box.setDefaultButton(QMessageBox::Cancel);
  box.setEscapeButton(QMessageBox::Cancel);
  return box.exec() == QMessageBox::Ok;
}

bool QtMessagePort::AskYesNo(const std::string& text, const std::string& title, bool noIsDefault) {
  QMessageBox box(QMessageBox::Question, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No,
                  parent_);
  box.setObjectName("YesNoBox");
  box.setDefaultButton(noIsDefault ? QMessageBox::No : QMessageBox::Yes);
  // Whatever noIsDefault says about Enter, leaving the box by Escape counts as No and gives false.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace kronopax::ui
