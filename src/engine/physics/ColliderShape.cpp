/*
 * Turns a collider's local points into Box2D shapes that have real size. ShapeFrame scales the
 * points and moves them into the target space; polygons then pass through welding, a monotone
 * chain and an area test before Box2D sees them. A shape that fails a check leaves the output list
 * as it was, so callers can append several and keep those that worked.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/b2_settings.h>

namespace pigmenta {
namespace {

bool IsFinite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Positive when the path o, a, b turns left, zero when the three are in line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; sorts `pts` in place and writes up to 2n + 1 points to `hull`.
int MonotoneChain(b2Vec2* pts, int n, b2Vec2* hull) {
  std::sort(pts, pts + n, [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  // Builds the lower hull from left to right. Popping on zero as well as on right turns drops
  // collinear points: (0,0), (1,0), (2,0) keeps only the two ends.
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // The upper hull runs back from right to left; lower = k + 1 keeps these pops from eating into
  // the finished lower hull.
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  return std::max(0, k - 1);  // the last point repeats the first
}

// Hull of welded points, as Box2D's b2PolygonShape::Set would build it; 0 when degenerate.
// `scratch` holds points.size() entries and `hull` 2 * points.size() + 1.
int BuildHull(std::span<const b2Vec2> points, b2Vec2* scratch, b2Vec2* hull) {
  int welded = 0;
  for (b2Vec2 p : points) {
    const bool unique = std::none_of(scratch, scratch + welded, [&](b2Vec2 q) {
      return b2DistanceSquared(p, q) < kShapeWeldDistance * kShapeWeldDistance;
    });
    if (unique) scratch[welded++] = p;
  }
  if (welded < 3) return 0;
  const int count = MonotoneChain(scratch, welded, hull);
  if (count < 3) return 0;
  float area2 = 0.0f;
  for (int i = 0; i < count; ++i) area2 += b2Cross(hull[i], hull[(i + 1) % count]);
  // Box2D asserts on a centroid of (almost) no area; a sliver that thin is no shape.
  return area2 * 0.5f > 10.0f * b2_epsilon ? count : 0;
}

}  // namespace

const b2Shape& AsShape(const ColliderShape& shape) {
  return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
}

b2Vec2 ShapeFrame::Apply(Vec2 local) const { return b2Mul(xf, b2Vec2(local.x * scale.x, local.y * scale.y)); }

bool AppendCircle(Vec2 center, float radius, const ShapeFrame& frame, std::vector<ColliderShape>& out) {
  // The larger scale wins whatever its sign: radius 0.5 at scale (2, -3) gives 1.5.
  const float scaled = radius * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  const b2Vec2 p = frame.Apply(center);
  if (!std::isfinite(scaled) || scaled <= kShapeWeldDistance || !IsFinite(p)) return false;
  b2CircleShape circle;
  circle.m_p = p;
  circle.m_radius = scaled;
  out.emplace_back(circle);
  return true;
}

bool AppendConvex(std::span<const Vec2> points, const ShapeFrame& frame, std::vector<ColliderShape>& out) {
  // The fixed arrays below hold b2_maxPolygonVertices points, so a larger outline must be refused
  // before the loop.
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
  std::array<b2Vec2, b2_maxPolygonVertices> mapped;
  for (size_t i = 0; i < points.size(); ++i) {
    mapped[i] = frame.Apply(points[i]);
    if (!IsFinite(mapped[i])) return false;
  }
  std::array<b2Vec2, b2_maxPolygonVertices> scratch;
  std::array<b2Vec2, 2 * b2_maxPolygonVertices + 1> hull;
  // A mirrored scale such as (-1, 1) reverses the winding; the hull comes out counter-clockwise
  // again.
  const int count = BuildHull({mapped.data(), points.size()}, scratch.data(), hull.data());
  if (count < 3) return false;
  b2PolygonShape polygon;
  polygon.Set(hull.data(), count);
  out.emplace_back(polygon);
  return true;
}

std::vector<Vec2> ConvexHull(std::span<const Vec2> points) {
  std::vector<b2Vec2> in;
  in.reserve(points.size());
  for (Vec2 p : points) in.emplace_back(p.x, p.y);
  std::vector<b2Vec2> scratch(in.size());
  std::vector<b2Vec2> hull(2 * in.size() + 1);
  const int count = in.empty() ? 0 : BuildHull(in, scratch.data(), hull.data());
  std::vector<Vec2> result;
  result.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) result.emplace_back(hull[static_cast<size_t>(i)].x, hull[static_cast<size_t>(i)].y);
  return result;
}

// Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2. An empty path gives
// 0.
float SignedArea2(std::span<const Vec2> path) {
  float area2 = 0.0f;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 a = path[i];
    const Vec2 b = path[(i + 1) % path.size()];
    area2 += a.x * b.y - a.y * b.x;
  }
  return area2;
}

}  // namespace pigmenta
