#pragma once
// ColliderShape: one convex Box2D shape a collider is made of, and the builders that turn a
// collider's local outline into shapes in some target space (a body's frame, or the world).
//
// Builders never hand Box2D a shape without area: points closer than Box2D's weld distance
// merge, a hull needs three corners and some area, and a circle needs a radius above the
// weld distance. A degenerate outline simply yields no shape, which is how a collider
// scaled to 0 leaves the simulation until it grows again.

#include <span>
#include <variant>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.h"

namespace pigmenta {

using ColliderShape = std::variant<b2CircleShape, b2PolygonShape>;

/// The shape as Box2D's base type.
const b2Shape& AsShape(const ColliderShape& shape);

/// Maps collider-local points (already offset) into the target space: each point is scaled
/// by `scale`, then moved by `xf`. The radius of a circle grows with the larger |scale|.
struct ShapeFrame {
  b2Transform xf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
  Vec2 scale{1.0f, 1.0f};

  b2Vec2 Apply(Vec2 local) const;
};

/// Box2D welds polygon points closer than this (metres); nothing smaller is a shape.
inline constexpr float kShapeWeldDistance = 0.5f * 0.005f;

/// Appends a circle of `radius` around the local point `center`. Nothing when the result
/// has no size or is not finite; returns whether a shape was added.
bool AppendCircle(Vec2 center, float radius, const ShapeFrame& frame, std::vector<ColliderShape>& out);

/// Appends the convex hull of up to 8 local points. Nothing when the hull has no area or a
/// point is not finite; returns whether a shape was added.
bool AppendConvex(std::span<const Vec2> points, const ShapeFrame& frame, std::vector<ColliderShape>& out);

/// The convex hull of `points` counter-clockwise, with points within the weld distance
/// merged and collinear points dropped. Empty when fewer than 3 corners remain.
std::vector<Vec2> ConvexHull(std::span<const Vec2> points);

/// Twice the signed area of a closed path (positive when counter-clockwise).
float SignedArea2(std::span<const Vec2> path);

}  // namespace pigmenta
