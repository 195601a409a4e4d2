#pragma once
// SpriteRenderer: draws a sprite on its object's xy plane, tinted by "Color", at its natural
// size (Simple) or at a drawing size with its 9-slice borders kept (Sliced), optionally
// flipped about its pivot. Sprites of the same texture, material and sorting keys that
// follow each other in the draw order share one draw call.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace pigmenta {

class SpriteRenderer final : public Renderer {
  PG_COMPONENT(SpriteRenderer)

 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  std::shared_ptr<Sprite> SpriteAsset;  // field "Sprite"; nothing draws without one
  pigmenta::Color Color = pigmenta::Color::White();  // the tint; its alpha fades the sprite
  SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
  Vec2 Size{1.0f, 1.0f};                // drawing size in world units (Sliced)
  bool FlipX = false;
  bool FlipY = false;

  void AppendGeometry(const RenderView& view, DynamicGeometry& out) override;
  const Texture* MainTextureOverride() const override;
};

}  // namespace pigmenta
