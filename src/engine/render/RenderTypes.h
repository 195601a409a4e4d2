#pragma once
// Small records shared by the renderers and the RenderSystem: what a camera looks from,
// the per-frame geometry that dynamic renderers append to, and the frame's statistics.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace pigmenta {

/// The camera a renderer builds its geometry for (billboards and lines face it).
struct RenderView {
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec3 right{1.0f, 0.0f, 0.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  bool orthographic = false;

  /// The unit direction from `point` towards the viewer.
  Vec3 ToViewer(Vec3 point) const;
};

/// World-space triangles appended by dynamic renderers (sprites, lines, trails,
/// particles) for one camera; indices are absolute within `vertices`.
struct DynamicGeometry {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  uint32_t BaseVertex() const { return static_cast<uint32_t>(vertices.size()); }
  /// Two triangles over four vertices appended in the order a b c d (a quad's corners in
  /// turn), as (a, b, c) and (a, c, d).
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

/// What the last frame cost. Reset at the start of each frame's render.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int64_t triangles = 0;          // submitted, hidden members of persistent batches included
  int staticBatches = 0;          // persistent batches drawn
  int staticMembers = 0;          // mesh renderers held in persistent batches
  int staticRewrites = 0;         // members whose vertices were rewritten (moved or edited)
  int visibilitySwitches = 0;     // members switched on or off
  int staticRebuilds = 0;         // persistent batches compacted or regrown and uploaded whole
  int dynamicVertices = 0;        // vertices built this frame by sprites, lines, trails, particles
};

}  // namespace pigmenta
