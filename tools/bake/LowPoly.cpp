#include "LowPoly.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "DartGrid.h"
#include "EdgeMap.h"
#include "TriangleRaster.h"
#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

constexpr int kBisectionSteps = 16;

struct Trial {
  std::vector<IPoint> points;
  int filled = 0;
  double scale = 0;
};

class Builder {
 public:
  Builder(const PixelImage& image, const LowPolyOptions& options)
      : image_(image), options_(options), edges_(image, options.edgeEmphasis) {
    const size_t n = static_cast<size_t>(image.width) * image.height;
    opaque_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) opaque_[i] = image.rgba[i * 4 + 3] >= options.alphaThreshold ? 1 : 0;
    OrderCandidates();
  }

  LowPolyPicture Build(const ProgressFn& progress) {
    const int target = std::max(options_.targetTriangles, 2);
    // A maximal Poisson-disk set holds about 0.7 / r^2 points per unit area, and a
    // triangulation about two triangles per point: start the search around that scale.
    double densitySum = 0.0;
    for (int y = 0; y < image_.height; ++y)
      for (int x = 0; x < image_.width; ++x)
        if (opaque_[static_cast<size_t>(y) * image_.width + x]) densitySum += edges_.Density(x, y);
    const double guess = std::sqrt(std::max(1.4 * densitySum / target, 1.0));
    double lo = std::log(guess / 3.0), hi = std::log(guess * 3.0);
    const int tolerance = std::max(1, target / 200);
    Trial best, under;
    int bestMiss = -1;
    for (int step = 0; step < kBisectionSteps; ++step) {
      const double mid = 0.5 * (lo + hi);
      Trial trial = Run(std::exp(mid));
      const int filled = trial.filled;
      // Dart sets change abruptly with the scale, so the closest count may lie on either side.
      const int miss = std::abs(filled - target);
      if (filled <= target && filled > under.filled) under = trial;
      if (bestMiss < 0 || miss < bestMiss) {
        bestMiss = miss;
        best = std::move(trial);
      }
      if (progress) progress(step + 1, kBisectionSteps);
      if (bestMiss <= tolerance) break;
      // Wider spacing gives fewer triangles.
      if (filled > target) lo = mid; else hi = mid;
    }
    if ((best.filled > target || target - best.filled > tolerance) && under.filled > 0)
      return TopUp(under, target, tolerance);
    return Collect(Triangulate(best.points), static_cast<int>(best.points.size()));
  }

 private:
  bool IsBoundary(int x, int y) const {
    const int w = image_.width, h = image_.height;
    if (!opaque_[static_cast<size_t>(y) * w + x]) return false;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return true;
    return !opaque_[static_cast<size_t>(y) * w + x - 1] || !opaque_[static_cast<size_t>(y) * w + x + 1] ||
           !opaque_[static_cast<size_t>(y - 1) * w + x] || !opaque_[static_cast<size_t>(y + 1) * w + x];
  }

  void OrderCandidates() {
    const int w = image_.width, h = image_.height;
    std::vector<int32_t> boundary, edges, rest;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto i = static_cast<int32_t>(static_cast<size_t>(y) * w + x);
        if (!opaque_[static_cast<size_t>(i)]) continue;
        if (IsBoundary(x, y)) boundary.push_back(i);
        else if (edges_.IsEdgeMaximum(x, y)) edges.push_back(i);
        else rest.push_back(i);
      }
    Random random(options_.seed);
    auto shuffle = [&](std::vector<int32_t>& v) {
      for (size_t k = v.size(); k > 1; --k)
        std::swap(v[k - 1], v[static_cast<size_t>(random.Range(0, static_cast<int>(k)))]);
    };
    shuffle(boundary);
    shuffle(rest);
    std::stable_sort(edges.begin(), edges.end(), [&](int32_t l, int32_t r) {
      return edges_.Magnitude(l % w, l / w) > edges_.Magnitude(r % w, r / w);
    });
    order_ = std::move(boundary);
    order_.insert(order_.end(), edges.begin(), edges.end());
    order_.insert(order_.end(), rest.begin(), rest.end());
  }

  // A dart's vertex: the pixel centre, except on the silhouette, where it moves half a pixel
  // out onto the edge between opaque and transparent pixels, so the triangles' outline runs
  // along the opaque area's border instead of half a pixel inside it. Never onto the
  // rectangle's border, where a vertex would cut a triangle into a sliver of zero area.
  IPoint VertexFor(int x, int y) const {
    const int w = image_.width, h = image_.height;
    auto clear = [&](int i, int j) {
      return i >= 0 && j >= 0 && i < w && j < h && !opaque_[static_cast<size_t>(j) * w + i];
    };
    int dx = (clear(x + 1, y) ? 1 : 0) - (clear(x - 1, y) ? 1 : 0);
    int dy = (clear(x, y + 1) ? 1 : 0) - (clear(x, y - 1) ? 1 : 0);
    return {2 * x + 1 + dx, 2 * y + 1 + dy};
  }

  // Dart throwing over the candidate order with spacing scale c (pixels at density 1).
  std::vector<IPoint> Sample(double c) const {
    const int w = image_.width;
    const double rMin = MinRadius(c);
    DartGrid grid(w, rMin);
    std::vector<IPoint> points;
    for (const int32_t index : order_) {
      const int x = index % w, y = index / w;
      const double r = std::max(rMin, c / std::sqrt(static_cast<double>(edges_.Density(x, y))));
      if (!grid.Free(x, y, r)) continue;
      grid.Add(x, y);
      points.push_back(VertexFor(x, y));
    }
    return points;
  }

  double MinRadius(double c) const { return std::max(0.75, c / std::sqrt(1.0 + options_.edgeEmphasis)); }

  struct Filled {
    bool filled = false;
    float color[3] = {0, 0, 0};
  };

  Filled Classify(const IPoint& a, const IPoint& b, const IPoint& c) const {
    int n = 0, opaque = 0;
    double sum[4] = {0, 0, 0, 0};
    ForEachPixel(a, b, c, image_.width, image_.height, [&](int i, int j) {
      const float* p = image_.Pixel(i, j);
      ++n;
      for (int k = 0; k < 4; ++k) sum[k] += p[k];
      opaque += opaque_[static_cast<size_t>(j) * image_.width + i];
    });
    Filled f;
    if (n == 0) {
      // A sliver between pixel centres takes the pixel under its centroid.
      const int i = std::clamp((a.x + b.x + c.x) / 6, 0, image_.width - 1);
      const int j = std::clamp((a.y + b.y + c.y) / 6, 0, image_.height - 1);
      const float* p = image_.Pixel(i, j);
      f.filled = opaque_[static_cast<size_t>(j) * image_.width + i] != 0;
      for (int k = 0; k < 3; ++k) f.color[k] = p[3] > 0 ? std::clamp(p[k] / p[3], 0.0f, 1.0f) : 0.0f;
      return f;
    }
    f.filled = 2 * opaque > n;
    for (int k = 0; k < 3; ++k)
      f.color[k] = sum[3] > 0 ? static_cast<float>(std::clamp(sum[k] / sum[3], 0.0, 1.0)) : 0.0f;
    return f;
  }

  Triangulation Triangulate(const std::vector<IPoint>& points) const {
    Triangulation mesh(2 * image_.width, 2 * image_.height);
    // Insert in a serpentine order of coarse rows so each walk starts next to its point.
    std::vector<IPoint> sorted = points;
    const int band = 32;
    std::sort(sorted.begin(), sorted.end(), [&](const IPoint& l, const IPoint& r) {
      const int bl = l.y / (2 * band), br = r.y / (2 * band);
      if (bl != br) return bl < br;
      return (bl % 2 == 0) ? std::tie(l.x, l.y) < std::tie(r.x, r.y) : std::tie(r.x, r.y) < std::tie(l.x, l.y);
    });
    std::vector<int32_t> created, removed;
    int32_t last = 0;
    for (const IPoint& p : sorted) {
      const int32_t t = mesh.Locate(p, last);
      if (t >= 0 && mesh.Insert(p, t, created, removed) && !created.empty()) last = created.front();
    }
    return mesh;
  }

  Trial Run(double c) const {
    Trial trial;
    trial.scale = c;
    trial.points = Sample(c);
    const Triangulation mesh = Triangulate(trial.points);
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      if (Classify(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)).filled) ++trial.filled;
    }
    return trial;
  }

  // The closest dart set stayed under the count: add darts at a slowly shrinking spacing into
  // the finished triangulation, counting filled triangles as they change, until the count is
  // reached. Adding vertices only ever splits triangles, so the count climbs steadily.
  LowPolyPicture TopUp(const Trial& under, int target, int tolerance) const {
    const int w = image_.width;
    Triangulation mesh = Triangulate(under.points);
    std::vector<uint8_t> filled(mesh.Triangles().size(), 0);
    int count = 0;
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      filled[static_cast<size_t>(s)] = Classify(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)).filled;
      count += filled[static_cast<size_t>(s)];
    }
    DartGrid grid(w, MinRadius(under.scale));
    for (const IPoint& p : under.points) grid.Add(std::min(p.x / 2, w - 1), std::min(p.y / 2, image_.height - 1));
    int vertices = static_cast<int>(under.points.size());
    std::vector<int32_t> created, removed;
    int32_t last = 0;
    const int goal = target - std::min(tolerance, 2);
    for (double k = 0.9; k > 0.3 && count < goal; k *= 0.9) {
      for (const int32_t index : order_) {
        if (count >= goal) break;
        const int x = index % w, y = index / w;
        const double r = k * std::max(MinRadius(under.scale), under.scale / std::sqrt(static_cast<double>(edges_.Density(x, y))));
        if (!grid.Free(x, y, r)) continue;
        const IPoint p = VertexFor(x, y);
        const int32_t t = mesh.Locate(p, last);
        if (t < 0 || !mesh.Insert(p, t, created, removed)) continue;
        grid.Add(x, y);
        ++vertices;
        last = created.front();
        for (const int32_t s : removed) count -= filled[static_cast<size_t>(s)];
        filled.resize(mesh.Triangles().size(), 0);
        for (const int32_t s : created) {
          filled[static_cast<size_t>(s)] = Classify(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)).filled;
          count += filled[static_cast<size_t>(s)];
        }
      }
    }
    return Collect(mesh, vertices);
  }

  LowPolyPicture Collect(const Triangulation& mesh, int vertices) const {
    LowPolyPicture out;
    out.width = image_.width;
    out.height = image_.height;
    for (const uint8_t o : opaque_) out.opaquePixels += o;
    out.vertices = vertices;
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      LowPolyTriangle tri;
      for (int k = 0; k < 3; ++k) tri.v[k] = mesh.Vertex(s, k);
      const Filled f = Classify(tri.v[0], tri.v[1], tri.v[2]);
      if (!f.filled) continue;
      for (int k = 0; k < 3; ++k) tri.color[k] = f.color[k];
      ForEachPixel(tri.v[0], tri.v[1], tri.v[2], image_.width, image_.height, [&](int, int) { ++tri.pixels; });
      out.triangles.push_back(tri);
    }
    auto key = [](const LowPolyTriangle& t) {
      return std::make_tuple(t.v[0].y + t.v[1].y + t.v[2].y, t.v[0].x + t.v[1].x + t.v[2].x, t.v[0].y, t.v[0].x);
    };
    std::sort(out.triangles.begin(), out.triangles.end(),
              [&](const LowPolyTriangle& l, const LowPolyTriangle& r) { return key(l) < key(r); });
    return out;
  }

  const PixelImage& image_;
  LowPolyOptions options_;
  std::vector<uint8_t> opaque_;
  EdgeMap edges_;
  std::vector<int32_t> order_;
};

}  // namespace

LowPolyPicture BuildLowPoly(const PixelImage& image, const LowPolyOptions& options, const ProgressFn& progress) {
  if (image.Empty()) return {};
  Builder builder(image, options);
  return builder.Build(progress);
}

PixelImage RenderLowPoly(const LowPolyPicture& picture) {
  PixelImage out(picture.width, picture.height);
  for (const LowPolyTriangle& t : picture.triangles) {
    ForEachPixel(t.v[0], t.v[1], t.v[2], picture.width, picture.height, [&](int i, int j) {
      float* p = out.Pixel(i, j);
      p[0] = t.color[0];
      p[1] = t.color[1];
      p[2] = t.color[2];
      p[3] = 1.0f;
    });
  }
  return out;
}

}  // namespace pigmenta::bake
