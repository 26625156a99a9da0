// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/deferred_delete.h"

#include <QCoreApplication>
#include <QEvent>

namespace kronopax::ui {

// Sends the calling thread's pending deferred deletes at once; without an application object it
// does nothing.
void DeleteLetGoWindowsNow() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace kronopax::ui
