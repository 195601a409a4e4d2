#pragma once
// PictureGeometry: the low-poly picture in world units, as the level uses it. The opaque
// picture's bounding box is centred on the origin and its longer side is kPictureSize units
// (before the level's PolygonMeshScale); x grows right, y up; triangles are counter-clockwise
// in that plane.

#include <vector>

#include "LowPoly.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace pigmenta::bake {

/// Longer side of every picture in world units.
inline constexpr float kPictureSize = 10.0f;
/// A piece's collider is never smaller than this fraction of the picture's mean piece area.
inline constexpr float kMinAreaFraction = 0.25f;

struct WorldTriangle {
  Vec2 v[3];
  Color color;
  Vec2 Centroid() const { return (v[0] + v[1] + v[2]) / 3.0f; }
  /// Unsigned area in square units.
  float Area() const;
};

struct PictureGeometry {
  std::vector<WorldTriangle> triangles;
  /// Bounding box of all vertices.
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  /// World units per source pixel.
  float unitsPerPixel = 0;
  /// The source's opaque area in square units.
  float opaqueArea = 0;
  /// Sum of the triangles' areas in square units.
  float coveredArea = 0;
  /// Smallest collider area of a piece (see `MinArea`).
  float minArea = 0;
};

/// Converts the picture; values are rounded to single precision so the written template holds
/// exactly what was computed here.
PictureGeometry ToWorld(const LowPolyPicture& picture);

/// The factor that scales a triangle of `area` about its centroid up to `minArea` (1 when it is
/// large enough or degenerate): sqrt(minArea / area).
float ColliderScale(float area, float minArea);

}  // namespace pigmenta::bake
