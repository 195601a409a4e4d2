/*
 * Builds the vertices and indices of a sprite, either as one quad or as a nine-part grid.
 * BuildSpriteGeometry calls Edges four times, for positions and texture coordinates on both axes,
 * and then pairs entries of the same column and row. Flips are expressed as negative lengths in
 * the positions alone, so the texture coordinates keep their direction and the picture mirrors.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace pigmenta {
namespace {

// The four edges along one axis: outer start, inner start, inner end, outer end, with
// borders shrunk in proportion when they would overlap.
void Edges(float start, float length, float borderStart, float borderEnd, float out[4]) {
  const float borders = borderStart + borderEnd;
  const float magnitude = length < 0.0f ? -length : length;
  // With borders 30 and 30 on a length of 40 the scale is 40 / 60, so each border becomes 20 and
  // the two inner edges meet.
  const float scale = borders > magnitude && borders > 0.0f ? magnitude / borders : 1.0f;
  // A negative length runs backwards: start 5, length -10 and borders of 2 give 5, 3, -3, -5.
  const float sign = length < 0.0f ? -1.0f : 1.0f;
  out[0] = start;
  out[1] = start + sign * borderStart * scale;
  out[2] = start + length - sign * borderEnd * scale;
  out[3] = start + length;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, std::string name, float pixelsPerUnit,
                                       Vec2 pivot, SpriteBorder border) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  // The size is read here because the next statement moves the texture away.
  sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->pivot = pivot;
  sprite->border = border;
  return sprite;
}

Vec2 Sprite::Size() const {
  // Checked again although Create already corrects it, since the field is public and can be
  // changed afterwards.
  const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return {rect.width / ppu, rect.height / ppu};
}

void BuildSpriteGeometry(const Sprite& sprite, const SpriteShape& shape, uint32_t baseVertex,
                         std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
  // Sliced mode with zero borders falls back to one quad, but that quad still takes the drawing
  // size.
  const bool sliced = shape.mode == SpriteDrawMode::Sliced && !sprite.border.IsZero();
  const Vec2 size = shape.mode == SpriteDrawMode::Sliced ? shape.size : sprite.Size();
  const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
  // Flipping mirrors about the pivot: the drawing runs the other way from the mirrored pivot.
  const float width = shape.flipX ? -size.x : size.x;
  const float height = shape.flipY ? -size.y : size.y;
  // With width 4 and pivot 0.25 the sprite spans -1 to 3; flipped, the width is -4 and it spans 1
  // to -3, so the pivot stays at 0.
  const float originX = -sprite.pivot.x * width;
  const float originY = -sprite.pivot.y * height;

  const float texW = sprite.texture ? static_cast<float>(sprite.texture->Width()) : 1.0f;
  const float texH = sprite.texture ? static_cast<float>(sprite.texture->Height()) : 1.0f;
  const SpriteRect& r = sprite.rect;
  float xs[4];
  float ys[4];
  float us[4];
  float vs[4];
  const SpriteBorder b = sliced ? sprite.border : SpriteBorder{};
  // Borders are divided by pixels per unit for positions and by the texture size for coordinates,
  // so both describe the same pixels.
  Edges(originX, width, b.left / ppu, b.right / ppu, xs);
  Edges(originY, height, b.bottom / ppu, b.top / ppu, ys);
  Edges(r.x / texW, r.width / texW, b.left / texW, b.right / texW, us);
  Edges(r.y / texH, r.height / texH, b.bottom / texH, b.top / texH, vs);

  // Unsliced: only the outer edges (columns 0 and 3).
  const int picks[4] = {0, 1, 2, 3};
  const int simplePicks[2] = {0, 3};
  const int* columns = sliced ? picks : simplePicks;
  const int count = sliced ? 4 : 2;
  for (int row = 0; row < count; ++row) {
    for (int col = 0; col < count; ++col) {
      Vertex v;
      v.position = {xs[columns[col]], ys[columns[row]], 0.0f};
      v.uv0 = {us[columns[col]], vs[columns[row]]};
      v.color = shape.color;
      vertices.push_back(v);
    }
  }
  for (int row = 0; row + 1 < count; ++row) {
    for (int col = 0; col + 1 < count; ++col) {
      // In a sliced grid, row 1 and column 2 give a = base + 6, and c = base + 10 is the vertex
      // directly above it.
      const uint32_t a = baseVertex + static_cast<uint32_t>(row * count + col);
      const uint32_t c = a + static_cast<uint32_t>(count);
      // Clockwise on screen (bottom-left, top-left, top-right), the front-face winding.
      indices.insert(indices.end(), {a, c, c + 1, a, c + 1, a + 1});
    }
  }
}

}  // namespace pigmenta
