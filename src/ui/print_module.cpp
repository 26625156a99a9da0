// SPDX-License-Identifier: GPL-3.0-or-later
// Printing on Qt Print Support: the libkronopax_print.so module.

#include <QFont>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

// Asks for a printer with the print dialog and prints the text as a plain document in a 10 point
// fixed-width font, which keeps columns aligned; a cancelled dialog prints nothing.
extern "C" Q_DECL_EXPORT void kronopax_print_text(const QString& text, QWidget* parent) {
  QPrinter printer;
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("PrintDialog");
  if (dialog.exec() != QDialog::Accepted) return;
  QTextDocument document;
  QFont font("DejaVu Sans Mono");
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  document.print(&printer);
}
