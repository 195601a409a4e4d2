/*
 * Works out which rectangle and which part of the texture an image draws, and hands them to the
 * geometry builder for its type. FrameOf() converts a sprite's pixel rectangle to texture
 * coordinates; without a sprite a default frame is used.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace pigmenta {

SpriteFrame FrameOf(const Sprite& sprite) {
  SpriteFrame frame;
  // Without a texture the divisor is 1, which avoids a division by zero.
  const float width = sprite.texture ? static_cast<float>(sprite.texture->Width()) : 1.0f;
  const float height = sprite.texture ? static_cast<float>(sprite.texture->Height()) : 1.0f;
  frame.uvMin = {sprite.rect.x / width, sprite.rect.y / height};
  frame.uvMax = {(sprite.rect.x + sprite.rect.width) / width, (sprite.rect.y + sprite.rect.height) / height};
  frame.pixelSize = {std::max(1.0f, sprite.rect.width), std::max(1.0f, sprite.rect.height)};
  frame.border = {sprite.border.left, sprite.border.bottom, sprite.border.right, sprite.border.top};
  return frame;
}

Vec2 Image::NativeSize() const {
  return SpriteAsset ? Vec2(SpriteAsset->rect.width, SpriteAsset->rect.height) : Vec2(1.0f);
}

void Image::BuildMesh(UIMesh& mesh, const ::pigmenta::Color& color) const {
  Rect area = GetRect().PivotRect();
  const SpriteFrame frame = SpriteAsset ? FrameOf(*SpriteAsset) : SpriteFrame{};
  switch (Type) {
    case ImageType::Simple:
      if (PreserveAspect && SpriteAsset) {
        const Vec2 native = NativeSize();
        // The smaller ratio keeps both sides inside: a 200 x 100 sprite in a 100 x 100 area scales
        // by 0.5 to 100 x 50, centred.
        const float scale = std::min(area.size.x / native.x, area.size.y / native.y);
        const Vec2 size = native * scale;
        area = {area.Center() - size * 0.5f, size};
      }
      BuildSimple(mesh, area, frame, color);
      break;
    case ImageType::Sliced:
      // BorderScale goes in as its reciprocal, so 2 becomes 0.5; zero or less falls back to 1.
      BuildSliced(mesh, area, frame, color, BorderScale > 0 ? 1.0f / BorderScale : 1.0f);
      break;
    case ImageType::Filled:
      BuildFilled(mesh, area, frame, color, FillMethod, FillAmount);
      break;
  }
}

}  // namespace pigmenta
