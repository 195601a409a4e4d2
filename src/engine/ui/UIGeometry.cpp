/*
 * Appends the vertices and indices of UI images to a UIMesh. The builders do not clear the mesh,
 * so shapes can be combined, and a caller that reuses one must call Clear first. A partial fill
 * cuts positions and texture coordinates by the same fraction, so the picture is cropped, not
 * squeezed.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace pigmenta {

void UIMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& color) {
  // Grown once per quad rather than per element: every image on screen is built every frame.
  const size_t first = vertices.size();
  // Indices are 16-bit, so one mesh can address 65536 vertices, or 16384 quads. The second quad in
  // a mesh has base 4 and yields 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<uint16_t>(first);
  vertices.resize(first + 4);
  UIVertex* corner = vertices.data() + first;
  corner[0] = {min, uvMin, color};
  corner[1] = {{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  corner[2] = {max, uvMax, color};
  corner[3] = {{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  const size_t firstIndex = indices.size();
  indices.resize(firstIndex + 6);
  uint16_t* index = indices.data() + firstIndex;
  const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
  for (uint16_t i : quad) *index++ = static_cast<uint16_t>(base + i);
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  const auto base = static_cast<uint16_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint16_t i = 0; i < 3; ++i) indices.push_back(static_cast<uint16_t>(base + i));
}

void BuildSimple(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color) {
  mesh.AddQuad(rect.min, rect.Max(), frame.uvMin, frame.uvMax, color);
}

void BuildSliced(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color, float pixelsPerUnit) {
  const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
  // Border sizes in canvas units: left, bottom, right, top.
  Vec4 border = frame.border / ppu;
  const float scaleX = border.x + border.z > rect.size.x ? rect.size.x / (border.x + border.z) : 1.0f;
  const float scaleY = border.y + border.w > rect.size.y ? rect.size.y / (border.y + border.w) : 1.0f;
  // One factor for all four sides keeps the corners' proportions. Borders of 20 on each side in a
  // rectangle 30 wide and 100 high give scaleX 30 / 40 = 0.75 and scaleY 1, so all become 15 and
  // the middle column collapses.
  const float shrink = std::min(scaleX, scaleY);
  border *= shrink;
  const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.Max().x - border.z, rect.Max().x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.Max().y - border.w, rect.Max().y};
  const Vec2 uvSize = frame.uvMax - frame.uvMin;
  // Taken from the unshrunk border as fractions of the sprite, so shrunken corners still show
  // their whole artwork, only smaller. pixelSize must not be zero.
  const Vec4 uvBorder = Vec4(frame.border.x / frame.pixelSize.x, frame.border.y / frame.pixelSize.y,
                             frame.border.z / frame.pixelSize.x, frame.border.w / frame.pixelSize.y);
  const float us[4] = {frame.uvMin.x, frame.uvMin.x + uvBorder.x * uvSize.x, frame.uvMax.x - uvBorder.z * uvSize.x,
                       frame.uvMax.x};
  const float vs[4] = {frame.uvMin.y, frame.uvMin.y + uvBorder.y * uvSize.y, frame.uvMax.y - uvBorder.w * uvSize.y,
                       frame.uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;  // a collapsed slice
      mesh.AddQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                   {us[column + 1], vs[row + 1]}, color);
    }
  }
}

namespace {

UIVertex At(const Rect& rect, const SpriteFrame& frame, Vec2 t, const Color& color) {
  return {rect.min + t * rect.size, frame.uvMin + t * (frame.uvMax - frame.uvMin), color};
}

// The point where a ray from the centre at `angle` (radians, clockwise from up) leaves the
// unit square, in 0..1 coordinates.
Vec2 SquareEdgePoint(float angle) {
  const Vec2 direction(std::sin(angle), std::cos(angle));
  // The larger component is at least about 0.707, so this never divides by zero. Angle 0 gives
  // (0.5, 1), the top middle; a quarter of pi gives (1, 1), the corner.
  const float scale = 0.5f / std::max(std::fabs(direction.x), std::fabs(direction.y));
  return Vec2(0.5f) + direction * scale;
}

}  // namespace

void BuildFilled(UIMesh& mesh, const Rect& rect, const SpriteFrame& frame, const Color& color, FillMethod method,
                 float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    const Vec2 t = method == FillMethod::Horizontal ? Vec2(amount, 1.0f) : Vec2(1.0f, amount);
    mesh.AddQuad(rect.min, rect.min + t * rect.size, frame.uvMin, frame.uvMin + t * (frame.uvMax - frame.uvMin),
                 color);
    return;
  }
  // Radial: a fan from the centre, split at the square's corners so every triangle stays
  // on one edge and the textured image is not distorted.
  const float end = amount * 2.0f * kPi;
  const UIVertex centre = At(rect, frame, Vec2(0.5f), color);
  const float corners[] = {kPi * 0.25f, kPi * 0.75f, kPi * 1.25f, kPi * 1.75f};
  float from = 0.0f;
  // Half a turn runs 0 to 45, 45 to 135 and 135 to 180 degrees: three triangles, then from equals
  // end and the loop stops. A full turn takes five, the last from 315 degrees back to the top. The
  // triangles wind clockwise, opposite to AddQuad, so a pass that culled back faces would lose one
  // of the two kinds.
  for (int i = 0; i <= 4 && from < end; ++i) {
    const float to = i < 4 ? std::min(corners[i], end) : end;
    if (to > from) {
      mesh.AddTriangle(centre, At(rect, frame, SquareEdgePoint(from), color), At(rect, frame, SquareEdgePoint(to), color));
    }
    from = to;
  }
}

}  // namespace pigmenta
