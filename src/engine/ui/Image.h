#pragma once
// Image: a UI graphic drawing a sprite (or plain colour without one) over its rectangle:
// simple, 9-sliced, or filled by an amount (horizontal, vertical, radial). Sprite borders are
// in sprite pixels, which are canvas units (reference pixels) on the UI.

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGeometry.h"

namespace pigmenta {

enum class ImageType { Simple, Sliced, Filled };

class Image final : public Graphic {
  PG_COMPONENT(Image)
 public:
  std::shared_ptr<Sprite> SpriteAsset;  // field "Sprite"; none draws a plain rectangle
  ImageType Type = ImageType::Simple;
  ::pigmenta::FillMethod FillMethod = ::pigmenta::FillMethod::Horizontal;
  float FillAmount = 1.0f;            // 0..1, Filled only
  bool PreserveAspect = false;        // Simple: fit the sprite's aspect inside the rectangle
  float BorderScale = 1.0f;           // Sliced: corner size multiplier
  std::shared_ptr<Material> MaterialAsset;  // field "Material"; none draws with the UI default

  /// Appends this image's triangles (element-local) tinted by `color`.
  void BuildMesh(UIMesh& mesh, const ::pigmenta::Color& color) const;
  /// The sprite's natural size in canvas units (1, 1 without a sprite).
  Vec2 NativeSize() const;
};

/// The part of its texture a sprite shows, as UI geometry wants it.
SpriteFrame FrameOf(const Sprite& sprite);

}  // namespace pigmenta
