// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing a plain text through the system's print dialog.

#include <QString>

class QWidget;

namespace kronopax::ui {

// Shows the print dialog and, unless it is cancelled, prints `text` in a
// fixed-pitch font, so that columns made of blanks stay columns. CR LF and LF
// both end a line.
void PrintText(const QString& text, QWidget* parent);

}  // namespace kronopax::ui
