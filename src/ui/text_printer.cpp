// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_printer.h"

#include <QFont>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace kronopax::ui {

// Nothing is laid out until the dialog is accepted; the text then prints through the same QPrinter
// that the dialog has filled with the user's choices.
void PrintText(const QString& text, QWidget* parent) {
  QPrinter printer;
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("PrintDialog");
  if (dialog.exec() != QDialog::Accepted) return;
  QTextDocument document;
  QFont font("DejaVu Sans Mono");
  // Steers font matching to another fixed-pitch family where the named one is not installed.
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  document.print(&printer);
}

}  // namespace kronopax::ui
