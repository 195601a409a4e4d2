/*
 * Small colour and vector helpers, with the colour ones passing through the engine's HSV
 * conversions.
 */
#include "common/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::ExtensionMethods {

Color FromHsv(float h, float s, float v) { return ::pigmenta::FromHsv(h, s, v); }

Vec2 Rotate(Vec2 v, float degrees) {
  const float radians = degrees * 0.017453292f;
  const float sin = std::sin(radians);
  const float cos = std::cos(radians);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Color Complimentary(Color color, float overrideValue) {
  Hsv hsv = ::pigmenta::ToHsv(color);
  // The hue is in turns: 0.75 becomes 270, then 450, wrapped to 90 and scaled back to 0.25.
  hsv.h = std::fmod(hsv.h * 360.0f + 180.0f, 360.0f) / 360.0f;
  if (overrideValue > 0.0f) hsv.v = overrideValue;
  return ::pigmenta::FromHsv(hsv.h, hsv.s, hsv.v);
}

}  // namespace pigmenta::ExtensionMethods
