// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's two faces: "Liberation Sans" stands where the windows were
// drawn in Arial, "DejaVu Sans" where they were drawn in Verdana.

#include <QFont>

namespace kronopax::ui {

inline QFont Arial(double points, bool bold = false) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

inline QFont Verdana(double points) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  return f;
}

}  // namespace kronopax::ui
