/*
 * Turns a list of points into a strip: the points are brought into world space, each gets its
 * distance along the line as a fraction, and BuildPolyline receives both with the width, colour
 * and loop settings. The scratch vectors keep their capacity between calls, so a line of steady
 * size does not reallocate them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Polyline.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

void LineRenderer::SetWidth(float start, float end) {
  WidthCurve = Curve::Linear(start, end);
  // The curve now holds the full width, so the multiplier has to be 1; the default 0.1 would scale
  // it down.
  WidthMultiplier = 1.0f;
}

void LineRenderer::SetColors(const Color& start, const Color& end) { ColorGradient = Gradient::Between(start, end); }

void LineRenderer::AppendGeometry(const RenderView& view, DynamicGeometry& out) {
  if (Positions.size() < 2) return;
  std::vector<Vec3>& world = scratchPoints_;
  std::vector<float>& ts = scratchTs_;
  world.resize(Positions.size());
  ts.resize(Positions.size());
  const Mat4& toWorld = GetTransform().LocalToWorld();
  for (size_t i = 0; i < Positions.size(); ++i) {
    world[i] = UseWorldSpace ? Positions[i] : Vec3(toWorld * Vec4(Positions[i], 1.0f));
  }
  float length = 0.0f;
  ts[0] = 0.0f;
  for (size_t i = 1; i < world.size(); ++i) {
    length += glm::distance(world[i], world[i - 1]);
    ts[i] = length;
  }
  // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, the length is 0
  // and every t is 0 instead of a division by zero.
  for (float& t : ts) t = length > 0.0f ? t / length : 0.0f;
  const PolylineStyle style{&WidthCurve, WidthMultiplier, &ColorGradient, Loop};
  BuildPolyline(world, ts, style, view, out);
}

Vec3 LineRenderer::SortPosition() const {
  if (Positions.empty()) return GetTransform().Position();
  Vec3 sum(0.0f);
  for (const Vec3& p : Positions) sum += p;
  const Vec3 centre = sum / static_cast<float>(Positions.size());
  return UseWorldSpace ? centre : GetTransform().TransformPoint(centre);
}

}  // namespace pigmenta
