#include "engine/physics/detail/PolygonDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/b2_settings.h>

#include "engine/physics/ColliderShape.h"

namespace pigmenta::detail {
namespace {

constexpr size_t kMaxCorners = b2_maxPolygonVertices;

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Straightness tolerance relative to the edge lengths, so it works at any scale.
bool IsStraight(Vec2 a, Vec2 b, Vec2 c) {
  return std::fabs(Cross(a, b, c)) <= 1e-6f * glm::length(b - a) * glm::length(c - b);
}

bool IsConvex(std::span<const Vec2> polygon) {
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    if (Cross(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n]) < 0.0f) return false;
  }
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
         d3 != 0.0f && d4 != 0.0f;
}

bool IsSimple(const std::vector<Vec2>& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours share a corner
      if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return false;
    }
  }
  return true;
}

// Ear clipping over a counter-clockwise simple polygon; false when no ear is left.
bool EarClip(const std::vector<Vec2>& poly, std::vector<std::vector<size_t>>& triangles) {
  std::vector<size_t> open(poly.size());
  for (size_t i = 0; i < open.size(); ++i) open[i] = i;
  while (open.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < open.size() && !clipped; ++i) {
      const size_t ia = open[(i + open.size() - 1) % open.size()], ib = open[i], ic = open[(i + 1) % open.size()];
      if (Cross(poly[ia], poly[ib], poly[ic]) <= 0.0f) continue;
      const bool blocked = std::any_of(open.begin(), open.end(), [&](size_t j) {
        return j != ia && j != ib && j != ic && InTriangle(poly[j], poly[ia], poly[ib], poly[ic]);
      });
      if (blocked) continue;
      triangles.push_back({ia, ib, ic});
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  triangles.push_back(open);
  return true;
}

// Joins two counter-clockwise pieces across a shared edge when the result is still convex
// and small enough; returns whether `a` absorbed `b`.
bool TryMerge(const std::vector<Vec2>& poly, std::vector<size_t>& a, const std::vector<size_t>& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    const size_t u = a[i], v = a[(i + 1) % a.size()];
    const auto it = std::find(b.begin(), b.end(), v);
    if (it == b.end() || b[(static_cast<size_t>(it - b.begin()) + 1) % b.size()] != u) continue;
    if (a.size() + b.size() - 2 > kMaxCorners) return false;
    std::vector<size_t> merged;
    for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);  // v ... u
    const size_t start = static_cast<size_t>(it - b.begin());
    for (size_t k = 1; k + 1 < b.size(); ++k) merged.push_back(b[(start + 1 + k) % b.size()]);
    std::vector<Vec2> points;
    for (size_t index : merged) points.push_back(poly[index]);
    if (!IsConvex(points)) return false;
    a = std::move(merged);
    return true;
  }
  return false;
}

// The path when it is a triangle that cleaning leaves as it is (finite, no corner welded to
// another, none straight), counter-clockwise and convex: the general path would return it as
// its one piece. Nothing otherwise, for the general path to decide. Every piece of a picture
// is such a triangle, thousands of them at a load, and the general path's scratch vectors
// cost more than the checks.
std::optional<ConvexPieces> PlainTriangle(std::span<const Vec2> path) {
  if (path.size() != 3) return std::nullopt;
  std::array<Vec2, 3> t{path[0], path[1], path[2]};
  for (size_t i = 0; i < 3; ++i) {
    const Vec2 a = t[(i + 2) % 3], b = t[i], c = t[(i + 1) % 3];
    if (!std::isfinite(b.x) || !std::isfinite(b.y)) return std::nullopt;
    if (glm::distance(b, c) < kShapeWeldDistance) return std::nullopt;
    if (IsStraight(a, b, c)) return std::nullopt;
  }
  if (SignedArea2(t) < 0.0f) std::reverse(t.begin(), t.end());
  if (!IsConvex(t)) return std::nullopt;
  return ConvexPieces{std::vector<Vec2>(t.begin(), t.end())};
}

}  // namespace

std::vector<Vec2> CleanPath(std::span<const Vec2> path) {
  std::vector<Vec2> clean;
  for (Vec2 p : path) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    if (clean.empty() || glm::distance(clean.back(), p) >= kShapeWeldDistance) clean.push_back(p);
  }
  while (clean.size() > 1 && glm::distance(clean.front(), clean.back()) < kShapeWeldDistance) clean.pop_back();
  // Drop straight corners until none is left (each removal can straighten a neighbour).
  for (bool removed = true; removed && clean.size() >= 3;) {
    removed = false;
    for (size_t i = 0; i < clean.size() && clean.size() >= 3; ++i) {
      const size_t n = clean.size();
      if (IsStraight(clean[(i + n - 1) % n], clean[i], clean[(i + 1) % n])) {
        clean.erase(clean.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  if (clean.size() < 3) return {};
  if (SignedArea2(clean) < 0.0f) std::reverse(clean.begin(), clean.end());
  return clean;
}

ConvexPieces SplitConvex(std::span<const Vec2> convex) {
  if (convex.size() <= kMaxCorners) return {std::vector<Vec2>(convex.begin(), convex.end())};
  ConvexPieces pieces;
  // Fan from corner 0: each piece takes the next up to 7 corners and shares an edge.
  for (size_t first = 1; first + 1 < convex.size(); first += kMaxCorners - 2) {
    std::vector<Vec2> piece{convex[0]};
    for (size_t i = first; i < convex.size() && piece.size() < kMaxCorners; ++i) piece.push_back(convex[i]);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::optional<ConvexPieces> DecomposePath(std::span<const Vec2> path) {
  if (auto triangle = PlainTriangle(path)) return triangle;
  const std::vector<Vec2> poly = CleanPath(path);
  if (poly.size() < 3) return ConvexPieces{};
  if (!IsSimple(poly)) return std::nullopt;
  if (IsConvex(poly)) return SplitConvex(poly);
  std::vector<std::vector<size_t>> pieces;
  if (!EarClip(poly, pieces)) return std::nullopt;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        if (TryMerge(poly, pieces[i], pieces[j])) {
          pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  ConvexPieces result;
  for (const auto& piece : pieces) {
    std::vector<Vec2> points;
    for (size_t index : piece) points.push_back(poly[index]);
    result.push_back(std::move(points));
  }
  return result;
}

}  // namespace pigmenta::detail
