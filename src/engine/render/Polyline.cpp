/*
 * Cleans up a list of points, then appends two vertices per point and two triangles per segment to
 * form a strip facing the viewer. The points are compacted in place first, so that every later
 * direction comes from distinct neighbours.
 */
#include "engine/render/Polyline.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// This is a squared distance, so points closer than 1e-6 units merge.
constexpr float kMergeDistanceSq = 1e-12f;
constexpr float kMaxMiter = 4.0f;

}  // namespace

void BuildPolyline(std::vector<Vec3>& p, std::vector<float>& t, const PolylineStyle& style, const RenderView& view,
                   DynamicGeometry& out) {
  PG_ASSERT(p.size() == t.size());
  size_t kept = 0;
  for (size_t i = 0; i < p.size() && i < t.size(); ++i) {
    if (kept > 0) {
      // Measured from the last point kept, so a run of tiny steps still adds a point once it has
      // drifted far enough.
      const Vec3 d = p[i] - p[kept - 1];
      if (glm::dot(d, d) < kMergeDistanceSq) continue;
    }
    p[kept] = p[i];
    t[kept] = t[i];
    ++kept;
  }
  p.resize(kept);
  t.resize(kept);
  if (style.loop && p.size() > 2) {
    p.push_back(p.front());
    t.push_back(1.0f);
  }
  const size_t n = p.size();
  if (n < 2) return;
  // Three distinct points plus the repeated first make n = 4, the smallest closed loop. Its two
  // coinciding ends share directions, so the seam is mitred like other joins.
  const bool closed = style.loop && n > 3;
  const uint32_t base = out.BaseVertex();
  for (size_t i = 0; i < n; ++i) {
    Vec3 in(0.0f);
    Vec3 outDir(0.0f);
    if (i > 0) in = SafeNormalize(p[i] - p[i - 1]);
    else if (closed) in = SafeNormalize(p[n - 1] - p[n - 2]);
    if (i + 1 < n) outDir = SafeNormalize(p[i + 1] - p[i]);
    else if (closed) outDir = SafeNormalize(p[1] - p[0]);
    Vec3 tangent = SafeNormalize(in + outDir);
    if (tangent == Vec3(0.0f)) tangent = in != Vec3(0.0f) ? in : outDir;  // a full turn back
    const Vec3 toViewer = view.ToViewer(p[i]);
    Vec3 side = SafeNormalize(glm::cross(tangent, toViewer));
    if (side == Vec3(0.0f)) side = view.up;  // the line points at the camera
    // A join widens so that both segments keep their width; the cap stops spikes.
    const Vec3 segment = outDir != Vec3(0.0f) ? outDir : in;
    const Vec3 segmentSide = SafeNormalize(glm::cross(segment, toViewer));
    // At a right-angle turn the cosine is about 0.707, so a width of 1 gives a half width of about
    // 0.707 instead of 0.5.
    const float cosine = std::max(glm::dot(side, segmentSide), 1.0f / kMaxMiter);
    const float width = (style.width ? style.width->Evaluate(t[i]) : 1.0f) * style.widthMultiplier;
    const float half = 0.5f * width / cosine;
    const Color32 color = Color32::From(style.color ? style.color->Evaluate(t[i]) : Color::White());
    Vertex left;
    left.position = p[i] + side * half;
    left.color = color;
    left.uv0 = {t[i], 1.0f};
    Vertex right = left;
    right.position = p[i] - side * half;
    right.uv0 = {t[i], 0.0f};
    out.vertices.push_back(right);
    out.vertices.push_back(left);
  }
  for (uint32_t i = 0; i + 1 < n; ++i) {
    // With base 10, segment 1 starts at a = 12 and uses triangles 12, 13, 15 and 12, 15, 14.
    const uint32_t a = base + 2 * i;  // right, then left, of point i
    out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
}

}  // namespace pigmenta
