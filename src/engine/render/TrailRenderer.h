#pragma once
// TrailRenderer: a strip behind its moving object. After each LateUpdate it records the
// object's position once it has moved MinVertexDistance from the last recorded point, and
// drops points older than Time seconds of game time. Width and colour vary along the trail
// by age: t = 0 at the object, t = 1 for a point about to expire. While Emitting is off no
// points are recorded and the trail runs out; Clear() drops it at once (a jump through a
// portal). Enabling the renderer starts a fresh trail.

#include <deque>
#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace pigmenta {

class TrailRenderer final : public Renderer {
  PG_COMPONENT(TrailRenderer)

 public:
  TrailRenderer() : Renderer(RendererKind::Trail) {}

  float Time = 0.5f;              // seconds a point lives
  float MinVertexDistance = 0.1f; // world units between recorded points
  Curve WidthCurve = Curve::Linear(1.0f, 0.0f);
  float WidthMultiplier = 0.2f;   // world units
  Gradient ColorGradient;
  bool Emitting = true;

  void Clear();
  int PointCount() const { return static_cast<int>(points_.size()); }

  void LateUpdate() override;
  void AppendGeometry(const RenderView& view, DynamicGeometry& out) override;

 protected:
  void OnRendererEnable() override { Clear(); }

 private:
  struct Point {
    Vec3 position;
    double time;
  };
  std::deque<Point> points_;
  std::vector<Vec3> scratchPoints_;
  std::vector<float> scratchTs_;
};

}  // namespace pigmenta
