// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_printer.h"

#include "services/program_module.h"

namespace kronopax::ui {

void PrintText(const QString& text, QWidget* parent) {
  // Qt Print Support is loaded with the module at the first print.
  using Print = void (*)(const QString&, QWidget*);
  static const auto print = reinterpret_cast<Print>(services::ResolveProgramModule(
      QStringLiteral("libkronopax_print.so"), "kronopax_print_text"));
  if (print != nullptr) print(text, parent);
}

}  // namespace kronopax::ui
