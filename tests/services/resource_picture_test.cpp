// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/resource_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

namespace kronopax::services {
namespace {

// Checks the resource pictures by measuring their pixels. The table drives the loading test at
// both sizes, and Measure reduces a picture to its cover and inside lightness for the size, colour
// and icon tests. The knight and cursor tests compare alpha values directly, because there the
// shape and its place matter. Images are converted to ARGB32 first, so that the alpha of each
// pixel can be read alike whatever format the pixmap gave.
struct PictureCase {
  const char* name;
  int design;  // side of the picture's own size
  int shown;   // side the windows show it at
};

// The board's pieces, the promotion choices, the About box's knights and the
// clock's flags.
const std::vector<PictureCase> kPictures = {
    {"WK", 16, 16},     {"WQ", 16, 16},      {"WR", 16, 16}, {"WB", 16, 16},  {"WN", 16, 16},
    {"WP", 16, 16},     {"BK", 16, 16},      {"BQ", 16, 16}, {"BR", 16, 16},  {"BB", 16, 16},
    {"BN", 16, 16},     {"BP", 16, 16},      {"TQ", 16, 16}, {"TR", 16, 16},  {"TB", 16, 16},
    {"TN", 16, 16},     {"WN", 16, 20},      {"BN", 16, 20}, {"WNR", 16, 20}, {"BNR", 16, 20},
    {"FLAGUP", 32, 32}, {"FLAGDOWN", 32, 32}};

// Share of the picture that is drawn on (0..1), and the mean lightness
// (0..255) of its inside: the opaque pixels whose neighbours are all opaque
// too, which leaves out the outlines and edges around a piece.
struct Ink {
  double cover = 0;
  double insideLightness = 0;
};

Ink Measure(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  // Points outside the image count as not opaque, so a pixel on the border is never inside, and
  // the neighbour loop needs no bounds checks of its own.
  const auto opaque = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qAlpha(image.pixel(x, y)) > 230;
  };
  double weight = 0, light = 0;
  int inside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Half-transparent pixels count by their alpha, so smooth edges add their share to the
      // cover.
      weight += qAlpha(image.pixel(x, y)) / 255.0;
      bool surrounded = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) surrounded = surrounded && opaque(x + dx, y + dy);
      }
      if (surrounded) {
        ++inside;
        light += image.pixelColor(x, y).lightness();
      }
    }
  }
  Ink ink;
  ink.cover = weight / (image.width() * image.height());
  // A picture of thin lines may have no inside pixel at all; it gets 0 instead of a division by
  // zero.
  ink.insideLightness = inside > 0 ? light / inside : 0;
  return ink;
}

TEST(ResourcePicture, EveryNamedPictureDrawsAtItsDesignAndShownSize) {
  for (const auto& c : kPictures) {
    SCOPED_TRACE(c.name);
    const QPixmap own = LoadResourcePicture(QString::fromLatin1(c.name));
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.size(), QSize(c.design, c.design));
    const QPixmap shown = LoadResourcePicture(QString::fromLatin1(c.name), QSize(c.shown, c.shown));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(c.shown, c.shown));
    // A picture that parses may still draw nothing.
    EXPECT_GT(Measure(shown).cover, 0.15);
  }
}

TEST(ResourcePicture, WhitePiecesAreLightAndBlackPiecesDark) {
  // "NR" becomes "WNR" and "BNR", so the turned knights must keep to the same lightness limits as
  // the pieces.
  for (const char* letter : {"K", "Q", "R", "B", "N", "P", "NR"}) {
    SCOPED_TRACE(letter);
    const Ink white = Measure(LoadResourcePicture(QStringLiteral("W") + letter));
    const Ink black = Measure(LoadResourcePicture(QStringLiteral("B") + letter));
    // The gap between 100 and 160 keeps the two colours clearly apart instead of merely different.
    EXPECT_GT(white.insideLightness, 160);
    EXPECT_LT(black.insideLightness, 100);
  }
}

TEST(ResourcePicture, AboutBoxKnightsFaceTheOtherWay) {
  for (const char* colour : {"W", "B"}) {
    SCOPED_TRACE(colour);
    const QImage knight = LoadResourcePicture(QString::fromLatin1(colour) + "N")
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage turned = LoadResourcePicture(QString::fromLatin1(colour) + "NR")
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    // The loops below read both images at the same coordinates, so the sizes must agree before
    // they run.
    ASSERT_EQ(knight.size(), turned.size());
    // Flips left to right only; the knight stays upright.
    const QImage mirrored = knight.mirrored(true, false);
    int differ = 0, differUnmirrored = 0;
    for (int y = 0; y < knight.height(); ++y) {
      for (int x = 0; x < knight.width(); ++x) {
        // Only alpha is compared, so this judges the outline and not the shading. A difference of
        // up to 40 is let pass, which leaves room for edge smoothing that falls differently after
        // the flip.
        if (qAbs(qAlpha(mirrored.pixel(x, y)) - qAlpha(turned.pixel(x, y))) > 40) ++differ;
        if (qAbs(qAlpha(knight.pixel(x, y)) - qAlpha(turned.pixel(x, y))) > 40) ++differUnmirrored;
      }
    }
    EXPECT_LE(differ, 4);
    // Without this check, a turned picture that is just a copy of a nearly symmetric knight would
    // pass. At most 4 of the pixels may differ from the mirrored knight, but more than 20 must
    // differ from the plain one.
    EXPECT_GT(differUnmirrored, 20);
  }
}

TEST(ResourcePicture, HandCursorsHaveTheirFingerTipOnTheHotSpot) {
  for (const char* name : {"HandHit.cur", "HandPointBlue.cur"}) {
    SCOPED_TRACE(name);
    const QCursor cursor = LoadResourceCursor(QString::fromLatin1(name));
    // Only a bitmap cursor has a pixmap and hot spot of its own to examine; a standard shape would
    // make the checks below pointless.
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(9, 2));
    // The tip is drawn on the hot spot and nothing of the hand above it.
    EXPECT_GT(qAlpha(image.pixel(9, 2)), 100);
    // Two rows below the tip the finger must be nearly solid, while the tip itself may be a
    // softened edge, hence its lower limit.
    EXPECT_GT(qAlpha(image.pixel(9, 4)), 200);
    EXPECT_EQ(qAlpha(image.pixel(9, 0)), 0);
  }
}

TEST(ResourcePicture, IconsServeSmallAndLargeSizes) {
  for (const char* name : {"AS", "wpicon.ico", "diskette.ico"}) {
    SCOPED_TRACE(name);
    const QIcon icon = LoadResourceIcon(QString::fromLatin1(name));
    ASSERT_FALSE(icon.isNull());
    const auto sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
    // The icon may list a size and still draw little in it, so the small one is rendered and must
    // cover over 40 percent of its square.
    EXPECT_GT(Measure(icon.pixmap(QSize(16, 16))).cover, 0.4);
  }
}

// Each size is drawn when asked for: one between the offered sizes comes
// from the next larger one, one above the largest is the largest, never more.
TEST(ResourcePicture, IconsGiveTheOfferedSizesAndNoLarger) {
  const QIcon icon = LoadResourceIcon(QStringLiteral("AS"));
  EXPECT_EQ(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
  EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
  EXPECT_EQ(icon.pixmap(QSize(900, 900)).size(), QSize(256, 256));
  EXPECT_EQ(icon.actualSize(QSize(900, 900)), QSize(256, 256));
  const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
  const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
  EXPECT_EQ(disabled.size(), normal.size());
  EXPECT_NE(disabled, normal);
  EXPECT_TRUE(LoadResourceIcon(QStringLiteral("NoSuchIcon")).isNull());
}

}  // namespace
}  // namespace kronopax::services
