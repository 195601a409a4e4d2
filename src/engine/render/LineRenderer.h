#pragma once
// LineRenderer: a strip through "Positions", facing the camera, with a width and a colour
// that vary along its length (t = distance along the line / its length). Positions are in
// world space, or in the object's space with UseWorldSpace off.

#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace pigmenta {

class LineRenderer final : public Renderer {
  PG_COMPONENT(LineRenderer)

 public:
  LineRenderer() : Renderer(RendererKind::Line) {}

  std::vector<Vec3> Positions;
  bool UseWorldSpace = true;
  bool Loop = false;
  Curve WidthCurve{1.0f};
  float WidthMultiplier = 0.1f;  // world units
  Gradient ColorGradient;

  /// Width from `start` at the first point to `end` at the last.
  void SetWidth(float start, float end);
  /// Colour (alpha included) from `start` at the first point to `end` at the last.
  void SetColors(const Color& start, const Color& end);

  void AppendGeometry(const RenderView& view, DynamicGeometry& out) override;
  Vec3 SortPosition() const override;

 private:
  std::vector<Vec3> scratchPoints_;
  std::vector<float> scratchTs_;
};

}  // namespace pigmenta
