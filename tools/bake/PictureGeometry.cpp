/*
 * Converts the triangle picture from doubled-grid corners to centred world units in two passes:
 * the first finds the bounding box, which fixes scale and centre, and the second converts the
 * corners while gathering bounds and area.
 */
#include "PictureGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pigmenta::bake {

float WorldTriangle::Area() const { return TriangleArea(v[0], v[1], v[2]); }

float ColliderScale(float area, float minArea) {
  // Area grows with the square of the scale: area 0.04 against minArea 0.16 gives sqrt(4) = 2.
  if (area <= 1e-12f || area >= minArea) return 1.0f;
  return std::sqrt(minArea / area);
}

PictureGeometry ToWorld(const LowPolyPicture& picture) {
  PictureGeometry out;
  // Without triangles the limits below would keep their extreme start values and the mean area
  // would divide by zero.
  if (picture.triangles.empty()) return out;
  int32_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
  int32_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
  for (const LowPolyTriangle& t : picture.triangles)
    for (const IPoint& p : t.v) {
      minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
  // Doubled grid: two units per pixel.
  const double span = std::max(1, std::max(maxX - minX, maxY - minY));
  // A box 400 grid steps wide is 200 pixels: 10 / 400 = 0.025 units per step, 0.05 per pixel.
  const double perUnit = kPictureSize / span;
  const double cx = 0.5 * (minX + maxX), cy = 0.5 * (minY + maxY);
  auto toWorld = [&](IPoint p) {
    return Vec2(static_cast<float>((p.x - cx) * perUnit), static_cast<float>((cy - p.y) * perUnit));
  };
  out.unitsPerPixel = static_cast<float>(2.0 * perUnit);
  out.min = Vec2(std::numeric_limits<float>::max());
  out.max = Vec2(std::numeric_limits<float>::lowest());
  for (const LowPolyTriangle& t : picture.triangles) {
    WorldTriangle w;
    // Flipping y turns the pixel grid's orientation around; swap two corners to keep it.
    w.v[0] = toWorld(t.v[0]);
    w.v[1] = toWorld(t.v[2]);
    w.v[2] = toWorld(t.v[1]);
    w.color = Color{t.color[0], t.color[1], t.color[2], 1.0f};
    for (const Vec2& p : w.v) {
      out.min = glm::min(out.min, p);
      out.max = glm::max(out.max, p);
    }
    out.coveredArea += w.Area();
    out.triangles.push_back(w);
  }
  out.opaqueArea = static_cast<float>(picture.opaquePixels) * out.unitsPerPixel * out.unitsPerPixel;
  // Must follow the loop, since it needs the finished area sum.
  out.minArea = kMinAreaFraction * out.coveredArea / static_cast<float>(out.triangles.size());
  return out;
}

}  // namespace pigmenta::bake
