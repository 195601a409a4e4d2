/*
 * Converts colours to and from hex text and HSV, and blends them. Hex text holds 8 bits a channel,
 * so a trip through ToHex and FromHex rounds to the nearest 1/255. HSV carries no alpha: ToHsv
 * drops it and FromHsv returns 1.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace pigmenta {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) {
  // Clamping first keeps every channel within two hex digits; 0.5 becomes 127.5 and rounds to 128.
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = HexDigit(text[2 * i]);
    const int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

// `t` is not clamped, so values outside 0..1 extrapolate past either colour.
Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace pigmenta

namespace pigmenta {

Hsv ToHsv(const Color& c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  Hsv hsv{0.0f, max > 0.0f ? delta / max : 0.0f, max};
  // Greys have no hue; returning here leaves it 0 and avoids dividing by zero below.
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
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083, wrapped to
  // 0.917.
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  return hsv;
}

Color FromHsv(float h, float s, float v) {
  const float h6 = (h - std::floor(h)) * 6.0f;
  // For a tiny negative hue the subtraction can round to exactly 1, making `h6` 6. The cap keeps
  // sector 5 with `f` at 1, which is still red.
  const int sector = std::min(static_cast<int>(h6), 5);
  const float f = h6 - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  // Within a sector `q` falls and `t` rises as `f` grows. Hue 0.25 at full saturation and value
  // gives sector 1, `f` 0.5 and the colour (0.5, 1, 0).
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

}  // namespace pigmenta
