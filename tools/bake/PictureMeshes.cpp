/*
 * Builds vertex lists from the world triangles. The artwork and the thumbnail give each triangle
 * three vertices of its own, in geometry order, so per-triangle values can sit on vertices and
 * indices simply count up. The card uses only the geometry's bounds and is a fan around one centre
 * vertex.
 */
#include "PictureMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

// Margin of the background card around the picture, and its corner radius, in world units.
constexpr float kCardMargin = 0.45f;
constexpr float kCardRadius = 0.8f;
constexpr int kCornerSegments = 8;

void PushColor(MeshData& mesh, const Color& c) {
  mesh.colors.insert(mesh.colors.end(), {c.r, c.g, c.b, c.a});
}

}  // namespace

MeshData BuildArtworkMesh(const PictureGeometry& geometry, uint64_t seed) {
  MeshData mesh;
  Random random(seed ^ 0xA5A5A5A5ull);
  const size_t n = geometry.triangles.size();
  mesh.positions.reserve(n * 9);
  mesh.colors.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const WorldTriangle& t = geometry.triangles[i];
    const Vec2 c = t.Centroid();
    // One draw per triangle, in order: another draw inside this loop would change the seeds of the
    // triangles after it.
    const float triangleSeed = random.Value();
    // Only two barycentric coordinates are stored; the third is 1 minus their sum, so (0, 0) is
    // the third corner.
    static constexpr float kCorner[3][2] = {{1, 0}, {0, 1}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
      mesh.positions.insert(mesh.positions.end(), {t.v[k].x, t.v[k].y, 0.0f});
      PushColor(mesh, t.color);
      mesh.uv0.insert(mesh.uv0.end(), {c.x, c.y});
      mesh.uv1.insert(mesh.uv1.end(), {triangleSeed, static_cast<float>(i)});
      mesh.uv2.insert(mesh.uv2.end(), {kCorner[k][0], kCorner[k][1]});
      mesh.indices.push_back(static_cast<uint32_t>(i * 3 + k));
    }
  }
  return mesh;
}

MeshData BuildBackgroundMesh(const PictureGeometry& geometry, const std::string& background) {
  MeshData mesh;
  const Color base = Color::FromHex(background).value_or(Color{1.0f, 1.0f, 1.0f, 0.35f});
  const Vec2 lo = geometry.min - Vec2(kCardMargin), hi = geometry.max + Vec2(kCardMargin);
  // The cap at half of each side keeps the corner circles from crossing on thin pictures: a height
  // of 0.2 makes a card 1.1 high and a radius of at most 0.55.
  const float radius = std::min({kCardRadius, 0.5f * (hi.x - lo.x), 0.5f * (hi.y - lo.y)});
  // A fan from the centre over the outline: four quarter circles joined by straight sides.
  const Vec2 centre = 0.5f * (lo + hi);
  // Counter-clockwise from the top right, matching the quarter turn q at which each arc starts
  // below.
  const Vec2 corners[4] = {{hi.x - radius, hi.y - radius}, {lo.x + radius, hi.y - radius},
                           {lo.x + radius, lo.y + radius}, {hi.x - radius, lo.y + radius}};
  auto shade = [&](float y) {
    const float t = (y - lo.y) / std::max(hi.y - lo.y, 1e-6f);
    const float k = 0.88f + 0.12f * t;
    return Color{base.r * k, base.g * k, base.b * k, base.a};
  };
  mesh.positions.insert(mesh.positions.end(), {centre.x, centre.y, 0.0f});
  PushColor(mesh, shade(centre.y));
  for (int q = 0; q < 4; ++q) {
    // Both ends of an arc are included, giving 9 points per corner and 36 in all; the straight
    // sides are the gaps between one arc's end and the next one's start.
    for (int s = 0; s <= kCornerSegments; ++s) {
      const float angle = (static_cast<float>(q) + static_cast<float>(s) / kCornerSegments) * 0.5f * kPi;
      const Vec2 p = corners[q] + radius * Vec2(std::cos(angle), std::sin(angle));
      mesh.positions.insert(mesh.positions.end(), {p.x, p.y, 0.0f});
      PushColor(mesh, shade(p.y));
    }
  }
  const auto outline = static_cast<uint32_t>(mesh.VertexCount() - 1);
  // Vertex 0 is the centre, so outline points start at 1. The modulo closes the ring: with 36
  // points the last triangle is 0, 36, 1.
  for (uint32_t i = 0; i < outline; ++i)
    mesh.indices.insert(mesh.indices.end(), {0u, 1 + i, 1 + (i + 1) % outline});
  return mesh;
}

MeshData BuildGalleryMesh(const PictureGeometry& geometry) {
  MeshData mesh;
  const Vec2 size = geometry.max - geometry.min;
  // The floor avoids a division by zero when the geometry is empty.
  const float scale = 1.0f / std::max({size.x, size.y, 1e-6f});
  const Vec2 centre = 0.5f * (geometry.min + geometry.max);
  for (size_t i = 0; i < geometry.triangles.size(); ++i) {
    const WorldTriangle& t = geometry.triangles[i];
    const Vec2 c = (t.Centroid() - centre) * scale;
    for (int k = 0; k < 3; ++k) {
      const Vec2 p = (t.v[k] - centre) * scale;
      mesh.positions.insert(mesh.positions.end(), {p.x, p.y, 0.0f});
      PushColor(mesh, t.color);
      mesh.uv0.insert(mesh.uv0.end(), {c.x, c.y});
      mesh.indices.push_back(static_cast<uint32_t>(i * 3 + k));
    }
  }
  return mesh;
}

}  // namespace pigmenta::bake
