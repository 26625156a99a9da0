// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/resource_picture.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <array>

namespace kronopax::services {

namespace {

QString BaseName(QString name) {
  for (const char* ext : {".cur", ".ico", ".gif"}) {
    // All three extensions are four characters long, hence the fixed 4: "HandHit.cur" becomes
    // "HandHit".
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) name.chop(4);
  }
  return name;
}

QPixmap RenderSvg(const QString& path, QSize size) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  // A default QSize is invalid (-1 x -1) and asks for the picture's own size.
  if (!size.isValid()) size = renderer.defaultSize();
  QPixmap pixmap(size);
  // A new pixmap's pixels are undefined, so without the fill, parts the SVG leaves unpainted would
  // show garbage.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QPixmap Find(const QString& folder, const QString& name, QSize size) {
  const QString base = QStringLiteral(":/%1/%2").arg(folder, BaseName(name));
  // An SVG wins over a PNG of the same name because it is drawn at the size asked for, while a PNG
  // is stretched to it.
  if (QFile::exists(base + ".svg")) return RenderSvg(base + ".svg", size);
  QPixmap pixmap(base + ".png");
  if (!pixmap.isNull() && size.isValid()) {
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return pixmap;
}

// The sizes an icon offers. Each is rendered when it is first asked for:
// most windows never need most of them, and a start that rendered every
// size of every icon would wait for pictures nobody sees.
constexpr std::array<int, 6> kIconSides = {16, 32, 48, 64, 128, 256};

class IconSizes : public QIconEngine {
 public:
  explicit IconSizes(QString name) : name_(std::move(name)) {}

  // The smallest offered size that covers `size`, else the largest; drawn
  // smaller when larger than asked, never larger.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const QSize offered = Offered(size);
    return offered.width() > size.width() || offered.height() > size.height()
               ? offered.scaled(size, Qt::KeepAspectRatio)
               : offered;
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize offered = Offered(size);
    auto it = rendered_.find(offered.width());
    if (it == rendered_.end()) {
      it = rendered_.insert(offered.width(), Find(QStringLiteral("icons"), name_, offered));
    }
    const QSize actual = actualSize(size, mode, state);
    if (it->isNull()) return *it;
    const QPixmap normal =
        actual == it->size() ? *it
                             : it->scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A disabled or selected icon looks as the platform draws such icons.
    return mode == QIcon::Normal ? normal : QIcon(normal).pixmap(actual, mode, state);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    if (isNull()) return sizes;
    for (int side : kIconSides) sizes.append(QSize(side, side));
    return sizes;
  }
  bool isNull() override {
    const QString base = QStringLiteral(":/icons/") + BaseName(name_);
    return !QFile::exists(base + ".svg") && !QFile::exists(base + ".png");
  }
  QString key() const override { return QStringLiteral("KronopaxIconSizes"); }
  QIconEngine* clone() const override { return new IconSizes(*this); }

 private:
  static QSize Offered(const QSize& size) {
    for (int side : kIconSides) {
      if (side >= size.width() && side >= size.height()) return {side, side};
    }
    return {kIconSides.back(), kIconSides.back()};
  }

  QString name_;
  QHash<int, QPixmap> rendered_;
};

}  // namespace

QPixmap LoadResourcePicture(const QString& name, QSize size) {
  // The same picture at the same size is drawn from its source once: both
  // players' flags, the pieces of a kind on the board.
  const QString key =
      QStringLiteral("kronopax/pictures/%1/%2x%3").arg(name).arg(size.width()).arg(size.height());
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  pixmap = Find(QStringLiteral("pictures"), name, size);
  if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QCursor LoadResourceCursor(const QString& name) {
  // The size is fixed because the hot spot below, (9, 2), is counted in pixels of a 32 x 32
  // picture.
  const QPixmap pixmap = Find(QStringLiteral("cursors"), name, QSize(32, 32));
  if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
  // The finger tip of the hand pictures is near the top left.
  return QCursor(pixmap, 9, 2);
}

QIcon LoadResourceIcon(const QString& name) { return QIcon(new IconSizes(name)); }

}  // namespace kronopax::services
