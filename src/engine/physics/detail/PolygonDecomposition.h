#pragma once
// Splits a polygon collider's path into the convex pieces Box2D can hold (at most 8
// corners each). A convex path stays whole (or is fanned into 8-corner pieces); a concave
// path is ear-clipped into triangles that are then merged back into larger convex pieces.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace pigmenta::detail {

using ConvexPieces = std::vector<std::vector<Vec2>>;

/// The path cleaned of repeated points (within the weld distance) and straight corners,
/// counter-clockwise. Fewer than 3 points when the path has no area.
std::vector<Vec2> CleanPath(std::span<const Vec2> path);

/// Convex pieces covering the path, each counter-clockwise with 3..8 corners. Empty when the
/// path has no area; nullopt when the path crosses itself (no ear can be cut).
std::optional<ConvexPieces> DecomposePath(std::span<const Vec2> path);

/// Fans a convex counter-clockwise polygon into pieces of at most 8 corners.
ConvexPieces SplitConvex(std::span<const Vec2> convex);

}  // namespace pigmenta::detail
