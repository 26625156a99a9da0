// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "services/resource_picture.h"
#include "ui/fonts.h"
#include "ui/twips.h"

namespace kronopax::ui {

namespace {

// A small rosette: a square turned on its corner over a ring, in the colours
// of the board.
void DrawOrnament(QPainter& p, const QRectF& r) {
  // Only the width is used, so the tile has to be square. The painter's pen and brush are left
  // changed, which is harmless between ornaments because each call sets both again.
  const QPointF c = r.center();
  const double h = r.width() / 2;
  p.setPen(QPen(QColor(92, 64, 40), 1));
  p.setBrush(QColor(181, 136, 99));
  // With a one-pixel pen, insetting by half a pixel centres the line on pixel centres, so it stays
  // sharp under antialiasing and inside the tile.
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  QPainterPath diamond;
  diamond.moveTo(c.x(), c.y() - h + 1.5);
  diamond.lineTo(c.x() + h - 1.5, c.y());
  diamond.lineTo(c.x(), c.y() + h - 1.5);
  diamond.lineTo(c.x() - h + 1.5, c.y());
  diamond.closeSubpath();
  p.setBrush(QColor(240, 217, 181));
  p.drawPath(diamond);
  p.setBrush(Qt::NoBrush);
  // The factor makes the ring just touch the diamond's sides. In a tile 24 pixels wide h is 12,
  // the diamond reaches 10.5 from the centre, its sides lie 10.5 / 1.414 = 7.42 away, and the
  // radius is 7.44.
  p.drawEllipse(c, h * 0.62, h * 0.62);
}

}  // namespace

AboutBox::AboutBox(const settings::AboutBoxTexts& texts, const app::Rgb& formBackColour,
                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      back_(formBackColour.r, formBackColour.g, formBackColour.b) {
  setObjectName("AboutBox");
  setFixedSize(Px(4695), Px(4695));
  setWindowTitle(QString::fromStdString(texts.Values[1]));

  struct Place {
    int l, t, w, h;
  };
  // Corner order is top left, top right, bottom left, bottom right, and pictures[] is matched to
  // it by index. Each label lies inside an ornament tile from paintEvent, so moving one means
  // moving the other.
  const Place knights[4] = {
      {165, 165, 300, 300}, {4230, 170, 300, 300}, {165, 4230, 300, 300}, {4230, 4230, 300, 300}};
  const char* pictures[4] = {"WN", "BN", "BNR", "WNR"};
  for (int i = 0; i < 4; ++i) {
    auto* knight = new QLabel(this);
    knight->setObjectName(QStringLiteral("KnightImages%1").arg(i));
    const Place& k = knights[i];
    knight->setGeometry(TwipRect(k.l, k.t, k.w, k.h));
    knight->setScaledContents(true);
    knight->setPixmap(services::LoadResourcePicture(pictures[i], QSize(Px(k.w), Px(k.h))));
  }

  const Place captions[4] = {
      {840, 915, 855, 375}, {840, 1680, 855, 375}, {840, 2180, 855, 255}, {840, 2510, 975, 375}};
  const Place values[4] = {{1920, 915, 2055, 720},
                           {1920, 1680, 1935, 255},
                           {1920, 2180, 2055, 255},
                           {1920, 2505, 2055, 975}};
  const char* valueNames[4] = {"NoticeValue", "NameValue", "VersionValue", "TrademarkValue"};
  QPalette pal = palette();
  pal.setColor(QPalette::Window, back_);
  for (int i = 0; i < 4; ++i) {
    auto make = [&](const QString& name, const Place& at, const std::string& text, bool bold) {
      auto* l = new QLabel(QString::fromStdString(text), this);
      l->setObjectName(name);
      l->setGeometry(TwipRect(at.l, at.t, at.w, at.h));
      // QLabel otherwise guesses the format, and a text that looks like markup would be rendered
      // as rich text.
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      l->setFont(LiberationSans(7, bold));
      // The window's own colour shows through; a filled label would notch the
      // band of squares its right edge touches.
      l->setPalette(pal);
      return l;
    };
    make(QStringLiteral("CaptionLabels%1").arg(i), captions[i], texts.CaptionLabels[i], true);
    make(valueNames[i], values[i], texts.Values[i], false);
  }
}

// Later drawing covers earlier drawing, so the fill comes first. The child labels are painted on
// top of all of this.
void AboutBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), back_);
  p.setPen(QPen(QColor(92, 64, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5));

  // The background picture: a square framed by a band of board squares.
  const QRect picture = TwipRect(600, 600, 3495, 3495);
  // 29 squares of about 120 twips: the band ends where the value labels do.
  const int squares = 29;
  // The cell stays fractional so that 29 of them fill the width exactly: 3495 / 29 is about 120.5
  // twips, which puts the band's inner right edge near 3974.5, against 1920 + 2055 = 3975 for the
  // widest value labels.
  const double cell = picture.width() / double(squares);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < squares; ++i) {
    for (int j = 0; j < squares; ++j) {
      if (i != 0 && j != 0 && i != squares - 1 && j != squares - 1) continue;
      // As the count is odd, the last index is 28 and all four corners have an even sum, so they
      // share the darker colour and the alternation runs unbroken round the band.
      p.setBrush((i + j) % 2 == 0 ? QColor(181, 136, 99) : QColor(240, 217, 181));
      p.drawRect(QRectF(picture.left() + i * cell, picture.top() + j * cell, cell, cell));
    }
  }
  p.setPen(QPen(QColor(92, 64, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(picture).adjusted(0.5, 0.5, -0.5, -0.5));
  p.drawRect(QRectF(picture).adjusted(cell, cell, -cell, -cell));

  for (QRect corner : {TwipRect(120, 135, 360, 360), TwipRect(4185, 135, 360, 360),
                       TwipRect(135, 4200, 360, 360), TwipRect(4200, 4200, 360, 360)}) {
    DrawOrnament(p, corner);
  }
}

// Presses on the labels also arrive here, since a plain QLabel ignores them and Qt passes them on
// to the parent.
void AboutBox::mousePressEvent(QMouseEvent*) { accept(); }

}  // namespace kronopax::ui
