#include "common/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

namespace pigmenta::ExtensionMethods {
namespace {

struct Hsv {
  float h = 0.0f;  // 0..1
  float s = 0.0f;
  float v = 0.0f;
};

Hsv ToHsv(Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  Hsv hsv{0.0f, max > 0.0f ? delta / max : 0.0f, max};
  if (delta <= 0.0f) return hsv;
  float sector;
  if (max == c.r) {
    sector = (c.g - c.b) / delta;
  } else if (max == c.g) {
    sector = 2.0f + (c.b - c.r) / delta;
  } else {
    sector = 4.0f + (c.r - c.g) / delta;
  }
  hsv.h = sector / 6.0f;
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  return hsv;
}

}  // namespace

Color FromHsv(float h, float s, float v) {
  const float h6 = (h - std::floor(h)) * 6.0f;
  const int sector = std::min(static_cast<int>(h6), 5);
  const float f = h6 - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1.0f};
    case 1: return {q, v, p, 1.0f};
    case 2: return {p, v, t, 1.0f};
    case 3: return {p, q, v, 1.0f};
    case 4: return {t, p, v, 1.0f};
    default: return {v, p, q, 1.0f};
  }
}

Vec2 Rotate(Vec2 v, float degrees) {
  const float radians = degrees * 0.017453292f;
  const float sin = std::sin(radians);
  const float cos = std::cos(radians);
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Color Complimentary(Color color, float overrideValue) {
  Hsv hsv = ToHsv(color);
  hsv.h = std::fmod(hsv.h * 360.0f + 180.0f, 360.0f) / 360.0f;
  if (overrideValue > 0.0f) hsv.v = overrideValue;
  return FromHsv(hsv.h, hsv.s, hsv.v);
}

}  // namespace pigmenta::ExtensionMethods
