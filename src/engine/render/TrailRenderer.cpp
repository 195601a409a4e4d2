/*
 * Keeps a queue of timed positions, oldest at the front, and turns it into a strip each time
 * geometry is asked for. LateUpdate expires and records points; AppendGeometry only reads them.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/Polyline.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace pigmenta {

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::LateUpdate() {
  const double now = GetWorld().Time().gameTime;
  while (!points_.empty() && now - points_.front().time >= Time) points_.pop_front();
  // Expiry comes before this check, so old points still leave while nothing is recorded.
  if (!Emitting) return;
  const Vec3 head = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.back().position, head) >= MinVertexDistance) {
    points_.push_back({head, now});
  }
}

void TrailRenderer::AppendGeometry(const RenderView& view, DynamicGeometry& out) {
  // A zero Time would divide by zero below.
  if (points_.empty() || Time <= 0.0f) return;
  const double now = GetWorld().Time().gameTime;
  std::vector<Vec3>& positions = scratchPoints_;
  std::vector<float>& ts = scratchTs_;
  positions.clear();
  ts.clear();
  // Newest first: the head follows the object between recorded points.
  if (Emitting) {
    positions.push_back(GetTransform().Position());
    ts.push_back(0.0f);
  }
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    positions.push_back(it->position);
    // Age as a share of Time: with Time 0.5, a point recorded 0.2 s ago gets 0.4.
    ts.push_back(Clamp01(static_cast<float>((now - it->time) / Time)));
  }
  const PolylineStyle style{&WidthCurve, WidthMultiplier, &ColorGradient, false};
  BuildPolyline(positions, ts, style, view, out);
}

}  // namespace pigmenta
