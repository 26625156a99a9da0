// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One relayout for a window whose face is drawn at any size: the widgets
// below a root are recorded once at the normal size (geometry, font, and the
// picture a label shows) and redrawn at a factor by Apply. Widgets that a
// window places anew at every drawing are placed through Px under a
// ScaleScope (ui/twips.h) in that drawing, which runs after Apply.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

namespace kronopax::ui {

// A picture rendered from its vector drawing at `logical` size for the
// screen's pixel ratio, so it stays sharp at any factor.
QPixmap SharpPicture(const QString& name, QSize logical, qreal devicePixelRatio);

// The label shows the picture `name`, `twipWidth` x `twipHeight` at the
// normal size; the ScaledFace renders it anew at every factor.
void SetFacePicture(QLabel* label, const QString& name, int twipWidth, int twipHeight);

class ScaledFace {
 public:
  // Records the widgets below `root`, a scroll area's widget among them (the
  // inner parts of lists, boxes and buttons are theirs to lay out).
  void Capture(QWidget* root);
  // Draws them at `factor`; the root's own children also move by `offset`.
  void Apply(double factor, QPoint offset);
  double Factor() const { return factor_; }

 private:
  struct Item {
    QPointer<QWidget> widget;
    QRect rect;
    qreal points = 0;
    bool ownFont = false;
    bool onRoot = false;
  };
  void Collect(QWidget* parent, bool onRoot);

  QPointer<QWidget> root_;
  qreal rootPoints_ = 0;
  std::vector<Item> items_;
  double factor_ = 1.0;
};

}  // namespace kronopax::ui
