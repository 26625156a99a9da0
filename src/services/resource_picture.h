// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures, cursors and icons of the program, by their resource names.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kronopax::services {

// A picture resource by name ("FLAGUP", "WN", ...), drawn at `size` when one
// is given. Null when there is none.
QPixmap LoadResourcePicture(const QString& name, QSize size = {});
// "HandHit.cur", "HandPointBlue.cur"; the arrow when the resource is missing.
QCursor LoadResourceCursor(const QString& name);
// "AS", "wpicon.ico", "diskette.ico".
QIcon LoadResourceIcon(const QString& name);

}  // namespace kronopax::services
