// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/resource_picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace kronopax::services {

namespace {

QString BaseName(QString name) {
  for (const char* ext : {".cur", ".ico", ".gif"}) {
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) name.chop(4);
  }
  return name;
}

QPixmap RenderSvg(const QString& path, QSize size) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  if (!size.isValid()) size = renderer.defaultSize();
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  return pixmap;
}

QPixmap Find(const QString& folder, const QString& name, QSize size) {
  const QString base = QStringLiteral(":/%1/%2").arg(folder, BaseName(name));
  if (QFile::exists(base + ".svg")) return RenderSvg(base + ".svg", size);
  QPixmap pixmap(base + ".png");
  if (!pixmap.isNull() && size.isValid()) {
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return pixmap;
}

}  // namespace

QPixmap LoadResourcePicture(const QString& name, QSize size) {
  return Find(QStringLiteral("pictures"), name, size);
}

QCursor LoadResourceCursor(const QString& name) {
  const QPixmap pixmap = Find(QStringLiteral("cursors"), name, QSize(32, 32));
  if (pixmap.isNull()) return QCursor(Qt::ArrowCursor);
  // The finger tip of the hand pictures is near the top left.
  return QCursor(pixmap, 9, 2);
}

QIcon LoadResourceIcon(const QString& name) {
  QIcon icon;
  for (int side : {16, 32, 48, 64, 128, 256}) {
    const QPixmap pixmap = Find(QStringLiteral("icons"), name, QSize(side, side));
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace kronopax::services
