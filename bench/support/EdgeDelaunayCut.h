#pragma once
// The plain cut the baker is measured against: points drawn at random from the picture's edge
// pixels (its silhouette and thinned colour edges, then the rest of the opaque area once those
// run out), a Delaunay triangulation of them, the mostly opaque triangles kept and filled with
// the colour under them. The point count is bisected until the kept count is within half a
// percent of the target. Triangles are measured and coloured exactly as the baker does, so the
// two differ only in where the vertices go.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CutSource.h"
#include "EdgeMap.h"
#include "LowPoly.h"
#include "Triangulation.h"
#include "engine/core/Random.h"

namespace pigmenta::bench {

inline bake::LowPolyPicture EdgeDelaunayCut(const bake::PixelImage& image, int target, uint64_t seed) {
  using namespace bake;
  const LowPolyOptions options;
  const CutSource source(image, options.alphaThreshold);
  const EdgeMap edges(image, options.edgeEmphasis);
  const int w = image.width, h = image.height;
  std::vector<IPoint> edgePoints, rest;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!source.Opaque(x, y)) continue;
      const bool outline = x == 0 || y == 0 || x == w - 1 || y == h - 1 || !source.Opaque(x - 1, y) ||
                           !source.Opaque(x + 1, y) || !source.Opaque(x, y - 1) || !source.Opaque(x, y + 1);
      (outline || edges.IsEdgeMaximum(x, y) ? edgePoints : rest).push_back(source.VertexAt(x, y));
    }
  Random random(seed);
  auto shuffle = [&](std::vector<IPoint>& v) {
    for (size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[static_cast<size_t>(random.Range(0, static_cast<int>(k)))]);
  };
  shuffle(edgePoints);
  shuffle(rest);
  std::vector<IPoint> order = std::move(edgePoints);
  order.insert(order.end(), rest.begin(), rest.end());

  auto cut = [&](size_t count) {
    LowPolyPicture picture;
    picture.width = w;
    picture.height = h;
    Triangulation mesh(2 * w, 2 * h);
    std::vector<int32_t> created, removed;
    int32_t last = 0;
    for (size_t i = 0; i < std::min(count, order.size()); ++i) {
      const int32_t t = mesh.Locate(order[i], last);
      if (t >= 0 && mesh.Insert(order[i], t, created, removed)) last = created.front();
    }
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      LowPolyTriangle tri;
      for (int k = 0; k < 3; ++k) tri.v[k] = mesh.Vertex(s, k);
      const TriangleFill fill = source.Measure(tri.v[0], tri.v[1], tri.v[2]);
      if (!fill.filled) continue;
      std::copy(fill.color, fill.color + 3, tri.color);
      tri.pixels = fill.pixels;
      picture.triangles.push_back(tri);
    }
    return picture;
  };

  // Each point adds about two triangles.
  size_t lo = 1, hi = std::max<size_t>(8, static_cast<size_t>(target) * 2);
  const int tolerance = std::max(1, target / 200);
  LowPolyPicture best = cut(static_cast<size_t>(target / 2));
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    LowPolyPicture picture = cut(mid);
    const int kept = static_cast<int>(picture.triangles.size());
    if (std::abs(kept - target) < std::abs(static_cast<int>(best.triangles.size()) - target)) best = std::move(picture);
    if (std::abs(kept - target) <= tolerance) break;
    if (kept < target) lo = mid + 1; else hi = mid;
  }
  return best;
}

}  // namespace pigmenta::bench
