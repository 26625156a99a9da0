// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/after_repaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

namespace kronopax::services {

namespace {
const QEvent::Type kRunEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

AfterRepaint::AfterRepaint(std::function<void()> work, QObject* parent)
    : QObject(parent), work_(std::move(work)) {}

void AfterRepaint::Ask() {
  asked_ = true;
  // Qt posts a window's repaint request at low priority; this comes after it.
  if (!std::exchange(posted_, true)) {
    QCoreApplication::postEvent(this, new QEvent(kRunEvent), Qt::LowEventPriority);
  }
}

void AfterRepaint::RunNow() {
  if (std::exchange(asked_, false)) work_();
}

bool AfterRepaint::event(QEvent* event) {
  if (event->type() != kRunEvent) return QObject::event(event);
  posted_ = false;
  RunNow();
  return true;
}

}  // namespace kronopax::services
