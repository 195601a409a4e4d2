#pragma once
// The triangles UI graphics draw: quads for simple, 9-sliced and filled images, in the
// element's pivot-relative rectangle, with texture coordinates inside the sprite's region.
// Pure geometry (no GL) so the arithmetic can be checked exactly.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"

namespace pigmenta {

struct UIVertex {
  Vec2 position;  // element-local, pivot at the origin
  Vec2 uv;
  Color color;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint16_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  /// Appends a quad (corners counter-clockwise from bottom-left).
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color);
  void AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c);
};

/// The part of a texture a sprite shows, with its 9-slice borders in sprite pixels
/// (left, bottom, right, top).
struct SpriteFrame {
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
  Vec2 pixelSize{1.0f};
  Vec4 border{0.0f};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// The whole sprite stretched over the rectangle.
void BuildSimple(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color);
/// Corners keep their size (scaled down evenly when the rectangle is too small for them),
/// edges stretch along one axis, the centre along both. `pixelsPerUnit` converts the
/// sprite's border pixels to canvas units.
void BuildSliced(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color, float pixelsPerUnit);
/// A part of the sprite by `amount` (0..1): from the left (or bottom) edge, or clockwise from
/// the top for Radial360.
void BuildFilled(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color, FillMethod method,
                 float amount);

}  // namespace pigmenta
