/*
 * Finds the direction from a point to the viewer and appends quads to dynamic geometry.
 */
#include "engine/render/RenderTypes.h"

namespace pigmenta {

Vec3 RenderView::ToViewer(Vec3 point) const {
  if (orthographic) return -forward;
  const Vec3 toViewer = SafeNormalize(position - point);
  return toViewer == Vec3(0.0f) ? -forward : toViewer;
}

void DynamicGeometry::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const uint32_t base = BaseVertex();
  vertices.insert(vertices.end(), {a, b, c, d});
  // Two triangles share the a-c edge: base 4 gives 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace pigmenta
