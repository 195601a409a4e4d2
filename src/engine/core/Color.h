#pragma once
// RGBA colour with float channels in 0..1, as shaders and tweens use it.

#include <optional>
#include <string>
#include <string_view>

namespace pigmenta {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;

  /// Parses "RRGGBB" or "RRGGBBAA", with or without a leading '#'; nothing on bad input.
  static std::optional<Color> FromHex(std::string_view text);
  /// "#RRGGBBAA", upper case.
  std::string ToHex() const;
};

Color LerpColor(const Color& a, const Color& b, float t);

/// Hue, saturation and value, each in 0..1 (the hue in turns).
struct Hsv {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
};

/// The hue, saturation and value of `c`'s red, green and blue (alpha is ignored).
Hsv ToHsv(const Color& c);
/// An opaque colour from a hue in turns (any real: only its fraction counts), a saturation
/// and a value in 0..1.
Color FromHsv(float h, float s, float v);

}  // namespace pigmenta
