// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window geometry is laid out in twips; 15 twips make one logical pixel
// (Qt scales logical pixels on high-DPI screens) at a window's normal size.
// A resized window draws its whole layout larger or smaller by one factor:
// while a ScaleScope is alive, Px and TwipRect give pixels at its factor.

#include <QRect>
#include <cmath>

namespace kronopax::ui {

constexpr int kTwipsPerPixel = 15;

// The factor of the face being drawn; 1 outside any ScaleScope.
inline double& CurrentScale() {
  thread_local double factor = 1.0;
  return factor;
}

class ScaleScope {
 public:
  explicit ScaleScope(double factor) : saved_(CurrentScale()) { CurrentScale() = factor; }
  ~ScaleScope() { CurrentScale() = saved_; }
  ScaleScope(const ScaleScope&) = delete;
  ScaleScope& operator=(const ScaleScope&) = delete;

 private:
  double saved_;
};

inline int Px(int twips) {
  return static_cast<int>(std::lround(twips * CurrentScale() / double(kTwipsPerPixel)));
}
inline QRect TwipRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}
// Screen and window measures, never scaled.
inline double Twips(int pixels) { return pixels * double(kTwipsPerPixel); }

}  // namespace kronopax::ui
