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

}  // namespace pigmenta
