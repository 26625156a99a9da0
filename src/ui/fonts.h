// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two faces, named for what they are: Liberation Sans for the
// times, the labels and the dialogs; DejaVu Sans, wider at the same size, for
// the players' names, the clock buttons and the score sheet. Both ship with
// every desktop Debian (fonts-liberation2, fonts-dejavu-core).

#include <QFont>

namespace kronopax::ui {

inline QFont LiberationSans(double points, bool bold = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

inline QFont DejaVuSans(double points) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  return f;
}

}  // namespace kronopax::ui
