/*
 * Appends a sprite's quads to the shared dynamic geometry in local space, then moves them to world
 * space in place. A missing sprite or texture adds nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

void SpriteRenderer::AppendGeometry(const RenderView& /*view*/, DynamicGeometry& out) {
  if (!SpriteAsset || !SpriteAsset->texture) return;
  // The buffer may already hold other renderers' world-space vertices, so the transform below must
  // start at this index.
  const size_t first = out.vertices.size();
  const SpriteShape shape{DrawMode, Size, FlipX, FlipY, Color32::From(Color)};
  BuildSpriteGeometry(*SpriteAsset, shape, out.BaseVertex(), out.vertices, out.indices);
  const Mat4& toWorld = GetTransform().LocalToWorld();
  for (size_t i = first; i < out.vertices.size(); ++i) {
    out.vertices[i].position = Vec3(toWorld * Vec4(out.vertices[i].position, 1.0f));
  }
}

const Texture* SpriteRenderer::MainTextureOverride() const {
  return SpriteAsset ? SpriteAsset->texture.get() : nullptr;
}

}  // namespace pigmenta
