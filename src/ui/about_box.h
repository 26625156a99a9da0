// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About box: a borderless square with the program's version information,
// framed by four knights. A click anywhere on it closes it.

#include <QDialog>

#include "app/app_state.h"
#include "settings/about_box_texts.h"

namespace kronopax::ui {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  AboutBox(const settings::AboutBoxTexts& texts, const app::Rgb& formBackColour,
           QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor back_;
};

}  // namespace kronopax::ui
