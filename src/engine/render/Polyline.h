#pragma once
// Builds a camera-facing strip along a polyline, as lines and trails draw: at each point
// the strip is as wide as the width curve says at that point's position t (0..1) along the
// line, coloured by the gradient at t, with mitred joins (a sharp corner's mitre is capped
// at four times the half width). Consecutive points closer than a hair are merged. uv0.x is
// t and uv0.y runs 0..1 across the strip.

#include <vector>

#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderTypes.h"

namespace pigmenta {

struct PolylineStyle {
  const Curve* width = nullptr;  // world units at t (times the multiplier)
  float widthMultiplier = 1.0f;
  const Gradient* color = nullptr;
  bool loop = false;  // joins the last point back to the first
};

/// Appends the strip through `points` (world space) with `ts` giving each point's t (the
/// two have the same length). Both are the caller's scratch: near-duplicate points are
/// dropped from them in place. Fewer than two distinct points append nothing.
void BuildPolyline(std::vector<Vec3>& points, std::vector<float>& ts, const PolylineStyle& style,
                   const RenderView& view, DynamicGeometry& out);

}  // namespace pigmenta
