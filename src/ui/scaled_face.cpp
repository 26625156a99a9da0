// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scaled_face.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <cmath>

#include "services/resource_picture.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

// Scales a tree of widgets that was laid out once at its base size. Capture records the children's
// geometry and fonts, and Apply sets them again multiplied by a factor; since it starts from the
// captured values and not from the current ones, rounding errors do not add up. Capture must come
// first, as Apply does nothing without a root. Labels with a picture carry its name and size in
// twips under these two property names, from which the picture is drawn to fit.
const char* const kPictureName = "kronopaxPicture";
const char* const kPictureTwips = "kronopaxPictureTwips";

int Scaled(int pixels, double factor) { return static_cast<int>(std::lround(pixels * factor)); }

// `again`: drawn even when a picture of that size is shown already (the
// label may have been given another picture).
void DrawPicture(QLabel* label, double factor, bool again) {
  const QString name = label->property(kPictureName).toString();
  const QSize twips = label->property(kPictureTwips).toSize();
  // A very small factor would round to 0 and ask for an empty picture, so each side is at least
  // one pixel.
  const QSize logical(
      std::max(1, static_cast<int>(std::lround(twips.width() * factor / kTwipsPerPixel))),
      std::max(1, static_cast<int>(std::lround(twips.height() * factor / kTwipsPerPixel))));
  const qreal dpr = label->devicePixelRatioF();
  const QPixmap shown = label->pixmap();
  // Drawing a picture from its vector source is the larger part of laying
  // the face out at the size it already has (the start does so twice).
  if (!again && !shown.isNull() && shown.devicePixelRatio() == dpr &&
      shown.deviceIndependentSize() == QSizeF(logical)) {
    return;
  }
  label->setPixmap(SharpPicture(name, logical, dpr));
}

}  // namespace

QPixmap SharpPicture(const QString& name, QSize logical, qreal devicePixelRatio) {
  const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  // Rounded up to whole device pixels: 33 logical pixels at a ratio of 1.5 make 49.5, so 50 are
  // drawn. Setting the ratio afterwards makes the pixmap count as logical size again.
  QPixmap pixmap = services::LoadResourcePicture(
      name, QSize(static_cast<int>(std::ceil(logical.width() * dpr)),
                  static_cast<int>(std::ceil(logical.height() * dpr))));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

void SetFacePicture(QLabel* label, const QString& name, int twipWidth, int twipHeight) {
  label->setProperty(kPictureName, name);
  label->setProperty(kPictureTwips, QSize(twipWidth, twipHeight));
  // Drawn even at an unchanged size, since the name may be new; the properties must be set by now,
  // because DrawPicture reads them.
  DrawPicture(label, CurrentScale(), true);
}

void ScaledFace::Capture(QWidget* root) {
  root_ = root;
  rootPoints_ = root->font().pointSizeF();
  items_.clear();
  Collect(root, true);
}

void ScaledFace::Collect(QWidget* parent, bool onRoot) {
  for (QObject* object : parent->children()) {
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || w->isWindow()) continue;
    items_.push_back(
        {w, w->geometry(), w->font().pointSizeF(), w->testAttribute(Qt::WA_SetFont), onRoot});
    // These widgets arrange their inner children themselves, so setting geometry on those would
    // work against them.
    const bool hasOwnParts = qobject_cast<QAbstractScrollArea*>(w) != nullptr ||
                             qobject_cast<QComboBox*>(w) != nullptr ||
                             qobject_cast<QLineEdit*>(w) != nullptr ||
                             qobject_cast<QAbstractButton*>(w) != nullptr;
    if (!hasOwnParts) Collect(w, false);
    // A scroll area's own widget is part of the face: it scales with it.
    if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr) {
      QWidget* inner = area->widget();
      items_.push_back({inner, inner->geometry(), inner->font().pointSizeF(),
                        inner->testAttribute(Qt::WA_SetFont), false});
      Collect(inner, false);
    }
  }
}

void ScaledFace::Apply(double factor, QPoint offset) {
  if (!root_) return;
  factor_ = factor;
  // pointSizeF() is -1 for a font set in pixels; such a font is left alone.
  if (rootPoints_ > 0) {
    QFont f = root_->font();
    f.setPointSizeF(rootPoints_ * factor);
    root_->setFont(f);
  }
  for (const Item& item : items_) {
    QWidget* w = item.widget;
    if (w == nullptr) continue;
    // Edges rather than sizes are rounded, so neighbours stay flush.
    const int left = Scaled(item.rect.left(), factor);
    const int top = Scaled(item.rect.top(), factor);
    // With left 5, width 5 and factor 1.5 the edges become 8 and 15, so the width is 7. Rounding
    // the width itself would give 8 and overlap a neighbour that starts at 10, scaled to 15.
    QRect r(left, top, Scaled(item.rect.left() + item.rect.width(), factor) - left,
            Scaled(item.rect.top() + item.rect.height(), factor) - top);
    // Only direct children of the root are shifted; deeper ones are placed relative to their
    // parent and move with it.
    if (item.onRoot) r.translate(offset);
    w->setGeometry(r);
    // A widget without a font of its own inherits the scaled one from its parent.
    if (item.ownFont && item.points > 0) {
      QFont f = w->font();
      f.setPointSizeF(item.points * factor);
      w->setFont(f);
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && label->property(kPictureName).isValid()) {
      DrawPicture(label, factor, false);
    }
  }
}

}  // namespace kronopax::ui
