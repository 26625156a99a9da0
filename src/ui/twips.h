// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window geometry is laid out in twips; 15 twips make one logical pixel
// (Qt scales logical pixels on high-DPI screens).

#include <QRect>
#include <cmath>

namespace kronopax::ui {

constexpr int kTwipsPerPixel = 15;

inline int Px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }
inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}
inline double Twips(int pixels) { return pixels * double(kTwipsPerPixel); }

}  // namespace kronopax::ui
