#pragma once
// TriangleTable: many small coloured triangles, each placed at a position of its own, packed
// into one byte string (the form in which the baker stores a picture's pieces). Read back
// with one pass over the bytes instead of one parsed value per number.
//
// A table is `count` records of kTriangleRecordBytes, little-endian:
//   position x, y (float)
//   3 corners x, y (float, relative to the position)
//   3 colours r, g, b, a (one byte each, one per corner)

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace pigmenta {

struct PlacedTriangle {
  Vec2 position{0.0f};
  Vec2 corners[3]{};
  Color32 colors[3]{};
};

inline constexpr size_t kTriangleRecordBytes = 8 * sizeof(float) + 3 * 4;

/// The table of `triangles`.
std::vector<uint8_t> PackTriangles(std::span<const PlacedTriangle> triangles);

/// The triangles of a table said to hold `count`; nothing, with an error line naming `name`,
/// when its length disagrees. A record with a number that is not finite is left out (one
/// warning for all of them), so a damaged table still gives every sound triangle.
std::optional<std::vector<PlacedTriangle>> UnpackTriangles(std::span<const uint8_t> bytes, int64_t count,
                                                           std::string_view name);

}  // namespace pigmenta
