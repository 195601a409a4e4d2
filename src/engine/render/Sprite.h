#pragma once
// Sprite: a rectangle of a texture with a pivot, a pixels-per-unit scale and 9-slice
// borders. Rectangles and borders are in texture pixels with the origin at the texture's
// bottom-left corner; the pivot is a fraction of the rectangle (0.5, 0.5 is its centre).
// Sprites are shared through std::shared_ptr.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace pigmenta {

class Texture;

struct SpriteRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// 9-slice borders in pixels: the parts of the rectangle that keep their size when the
/// sprite is drawn larger or smaller.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  SpriteRect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  SpriteBorder border;

  /// The whole texture as one sprite. nullptr when `texture` is empty.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::string name, float pixelsPerUnit = 100.0f,
                                        Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});
  /// The sprite's natural size in world units (rectangle / pixels per unit).
  Vec2 Size() const;
};

enum class SpriteDrawMode {
  Simple,  // the natural size
  Sliced,  // the drawing size, borders kept (9-slice)
};

/// What to build: mode, drawing size (world units; Sliced only), flips (about the pivot)
/// and the tint.
struct SpriteShape {
  SpriteDrawMode mode = SpriteDrawMode::Simple;
  Vec2 size{1.0f, 1.0f};
  bool flipX = false;
  bool flipY = false;
  Color32 color;
};

/// Appends the sprite's quads in its local space: 4 vertices and 6 indices when Simple or
/// without borders, a 4x4 grid of 16 vertices and 9 quads (54 indices) when Sliced. Rows
/// run bottom to top, columns left to right. Borders wider than the drawing size shrink in
/// proportion so that they meet. Indices are relative to `baseVertex`.
void BuildSpriteGeometry(const Sprite& sprite, const SpriteShape& shape, uint32_t baseVertex,
                         std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

}  // namespace pigmenta
