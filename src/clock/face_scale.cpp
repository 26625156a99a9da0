// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock/face_scale.h"

#include <algorithm>
#include <cmath>

namespace kronopax::clock {

FaceScale FitFace(int faceWidthTwips, int faceHeightTwips, int areaWidth, int areaHeight) {
  FaceScale s;
  if (faceWidthTwips <= 0 || faceHeightTwips <= 0 || areaWidth <= 0 || areaHeight <= 0) return s;
  const double normalWidth = faceWidthTwips / kTwipsPerPixel;
  const double normalHeight = faceHeightTwips / kTwipsPerPixel;
  s.Factor = std::min(areaWidth / normalWidth, areaHeight / normalHeight);
  // Whole pixels keep the edges sharp; an area of exactly the normal size
  // gives factor 1 and no offset.
  s.Left = static_cast<int>(std::floor((areaWidth - normalWidth * s.Factor) / 2 + 1e-9));
  s.Top = static_cast<int>(std::floor((areaHeight - normalHeight * s.Factor) / 2 + 1e-9));
  return s;
}

int MouseButtonOfScreenHalf(double x, double width) { return x < width / 2 ? 1 : 2; }

}  // namespace kronopax::clock
