// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window face laid out in twips at its normal size (15 twips = 1 pixel),
// drawn at any size: one uniform factor, the largest at which the whole face
// fits the window's area, and the face centred in that area.
//
// Example: the clock face is 9015 x 3615 twips, 601 x 241 pixels at the
// normal size. In an area of 1202 x 600 pixels the factor is 2 (the width
// limits it: 600 / 241 would allow 2.49), the face is 1202 x 482 pixels and
// starts 59 pixels from the top.

namespace kronopax::clock {

inline constexpr double kTwipsPerPixel = 15.0;

struct FaceScale {
  double Factor = 1.0;
  // Where the face begins inside the area, in whole pixels.
  int Left = 0, Top = 0;

  // Twips of the face to pixels of the area, and back.
  double ToPixelsX(double twips) const { return Left + twips * Factor / kTwipsPerPixel; }
  double ToPixelsY(double twips) const { return Top + twips * Factor / kTwipsPerPixel; }
  double ToTwipsX(double pixels) const { return (pixels - Left) * kTwipsPerPixel / Factor; }
  double ToTwipsY(double pixels) const { return (pixels - Top) * kTwipsPerPixel / Factor; }
};

// The fit of a face of faceWidth x faceHeight twips into an area of
// areaWidth x areaHeight pixels. An area smaller than the normal size scales
// the face down; an empty area or face gives the normal size.
FaceScale FitFace(int faceWidthTwips, int faceHeightTwips, int areaWidth, int areaHeight);

// Full screen, a mouse button anywhere stands for the player on that half of
// the screen: 1 (the left-hand player, as the left mouse button) when x lies
// in the left half of a screen `width` pixels wide, else 2 (the right-hand
// player). Which player sits on which side is the Turn Clock option's affair.
int MouseButtonOfScreenHalf(double x, double width);

}  // namespace kronopax::clock
