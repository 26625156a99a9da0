// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning pointers to top-level windows (windows without a parent widget).
// A window may be let go from inside one of its own event handlers (its close
// box), so it is deleted once control is back in the event loop.

#include <QObject>
#include <memory>

namespace kronopax::ui {

struct DeleteLater {
  void operator()(QObject* object) const { object->deleteLater(); }
};

template <typename T>
using LaterPtr = std::unique_ptr<T, DeleteLater>;

// The program's end: no event loop runs again to delete what was let go.
void DeleteLetGoWindowsNow();

}  // namespace kronopax::ui
