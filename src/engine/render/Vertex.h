#pragma once
// The one vertex format every renderer writes: position, 8-bit colour and three uv
// channels (the mesh asset format's Uv0..Uv2). One format keeps every draw batchable with
// every other one that shares its material; the artwork shaders read their per-triangle
// data from uv1 and uv2.

#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace pigmenta {

/// An RGBA colour with 8-bit channels, as vertex colours are stored.
struct Color32 {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  bool operator==(const Color32&) const = default;

  /// Rounds each channel of a 0..1 colour to 0..255 (out-of-range channels are clamped).
  static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

 private:
  static uint8_t ToByte(float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // Half up, as lround would for these non-negative values, without its library call: the UI
    // converts every vertex colour of every frame.
    return static_cast<uint8_t>(clamped * 255.0f + 0.5f);
  }
};

struct Vertex {
  Vec3 position{0.0f};
  Color32 color;
  Vec2 uv0{0.0f};
  Vec2 uv1{0.0f};
  Vec2 uv2{0.0f};
};
static_assert(sizeof(Vertex) == 40, "the vertex layout is uploaded as is");

/// Attribute locations, bound by name before every shader links.
enum VertexAttribute : uint32_t {
  kAttribPosition = 0,  // "a_Position", vec3
  kAttribColor = 1,     // "a_Color", vec4 from normalised bytes
  kAttribUv0 = 2,       // "a_Uv0", vec2
  kAttribUv1 = 3,       // "a_Uv1", vec2
  kAttribUv2 = 4,       // "a_Uv2", vec2
};

}  // namespace pigmenta
