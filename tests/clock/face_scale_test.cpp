// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/face_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kronopax::clock {
namespace {

// Checks how the clock face is fitted into an area, how twips and pixels convert, and which mouse
// button a touch position stands for. The fitting cases go through FitFace, and the resulting
// scale is then used to confirm that the far corner stays inside the area. Layout sizes are in
// twips and areas in pixels, at 15 twips per pixel for factor 1.
struct FitCase {
  const char* name;
  int areaWidth, areaHeight;
  double factor;
  int left, top;
};

// The clock face: 9015 x 3615 twips, 601 x 241 pixels at the normal size.
TEST(FaceScaleTest, LargestUniformFactorThatFitsCentred) {
  // The smaller of the two ratios wins and the spare space is halved. For 2000 x 482, the height
  // gives 482 / 241 = 2, the face is 1202 wide, and (2000 - 1202) / 2 = 399 is left at the side.
  // Offsets are whole pixels: the 4K case leaves about 310.08 above and expects 310.
  const FitCase cases[] = {
      {"normal size is exactly the layout", 601, 241, 1.0, 0, 0},
      {"twice the size", 1202, 482, 2.0, 0, 0},
      {"one and a half, rounded up to whole pixels", 902, 362, 902 / 601.0, 0, 0},
      {"wide area: height limits, centred across", 2000, 482, 2.0, 399, 0},
      {"tall area: width limits, centred down", 1202, 1000, 2.0, 0, 259},
      {"4K screen", 3840, 2160, 3840 / 601.0, 0, 310},
      {"smaller than normal", 300, 241, 300 / 601.0, 0, 60},
      {"empty area keeps the normal size", 0, 0, 1.0, 0, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FaceScale s = FitFace(9015, 3615, c.areaWidth, c.areaHeight);
    EXPECT_DOUBLE_EQ(s.Factor, c.factor);
    EXPECT_EQ(s.Left, c.left);
    EXPECT_EQ(s.Top, c.top);
    // The face never leaves the area.
    if (c.areaWidth > 0) {
      // An empty area is skipped because it keeps factor 1, whose 601 pixels could not fit; the
      // 1e-9 only absorbs floating-point rounding.
      EXPECT_LE(s.ToPixelsX(9015), c.areaWidth + 1e-9);
      EXPECT_LE(s.ToPixelsY(3615), c.areaHeight + 1e-9);
    }
  }
}

TEST(FaceScaleTest, TwipsAndPixelsMapBothWays) {
  for (double factor : {1.0, 1.5, 2.0, 3.7}) {
    const FaceScale s{factor, 17, 40};
    for (double twips : {0.0, 15.0, 330.0, 2640.0, 9015.0}) {
      EXPECT_NEAR(s.ToTwipsX(s.ToPixelsX(twips)), twips, 1e-9);
      EXPECT_NEAR(s.ToTwipsY(s.ToPixelsY(twips)), twips, 1e-9);
    }
    // 150 twips are 10 layout pixels, so factor 1.5 gives 17 + 15 = 32; a round trip alone would
    // not notice a wrong scale or offset.
    EXPECT_DOUBLE_EQ(s.ToPixelsX(150), 17 + 10 * factor);
  }
}

TEST(FaceScaleTest, ScreenHalvesStandForTheMouseButtons) {
  struct Case {
    double x, width;
    // The exact middle, 960 of 1920, belongs to the right half and button 2. The split follows the
    // width: 1000 is on the left of a 3840 screen.
    int button;
  } const cases[] = {{0, 1920, 1},    {959.5, 1920, 1}, {960, 1920, 2},
                     {1919, 1920, 2}, {1000, 3840, 1},  {2999, 3840, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(MouseButtonOfScreenHalf(c.x, c.width), c.button) << c.x << " of " << c.width;
  }
}

}  // namespace
}  // namespace kronopax::clock
