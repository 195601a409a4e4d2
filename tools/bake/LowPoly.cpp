#include "LowPoly.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "EdgeMap.h"
#include "TriangleRaster.h"
#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

constexpr int kBisectionSteps = 16;

struct Trial {
  std::vector<IPoint> points;
  int filled = 0;
};

class Builder {
 public:
  Builder(const Image& image, const LowPolyOptions& options)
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
    Trial best;
    int bestMiss = -1;
    for (int step = 0; step < kBisectionSteps; ++step) {
      const double mid = 0.5 * (lo + hi);
      Trial trial = Run(std::exp(mid));
      const int filled = trial.filled;
      const int miss = std::abs(filled - target);
      if (bestMiss < 0 || miss < bestMiss) {
        bestMiss = miss;
        best = std::move(trial);
      }
      if (progress) progress(step + 1, kBisectionSteps);
      if (bestMiss <= tolerance) break;
      // Wider spacing gives fewer triangles.
      if (filled > target) lo = mid; else hi = mid;
    }
    return Collect(best.points);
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
    const int w = image_.width, h = image_.height;
    const double rMin = std::max(0.75, c / std::sqrt(1.0 + options_.edgeEmphasis));
    const double cell = rMin;
    const int gw = static_cast<int>(std::ceil(w / cell)) + 1, gh = static_cast<int>(std::ceil(h / cell)) + 1;
    std::vector<std::vector<int32_t>> grid(static_cast<size_t>(gw) * gh);
    std::vector<IPoint> points;
    for (const int32_t index : order_) {
      const int x = index % w, y = index / w;
      const double r = std::max(rMin, c / std::sqrt(static_cast<double>(edges_.Density(x, y))));
      const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
      const int reach = static_cast<int>(std::ceil(r / cell));
      bool free = true;
      for (int gy = std::max(0, cy - reach); gy <= std::min(gh - 1, cy + reach) && free; ++gy)
        for (int gx = std::max(0, cx - reach); gx <= std::min(gw - 1, cx + reach) && free; ++gx)
          for (const int32_t other : grid[static_cast<size_t>(gy) * gw + gx]) {
            const double dx = other % w - x, dy = other / w - y;
            if (dx * dx + dy * dy < r * r) { free = false; break; }
          }
      if (!free) continue;
      grid[static_cast<size_t>(cy) * gw + cx].push_back(index);
      points.push_back(VertexFor(x, y));
    }
    return points;
  }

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
    trial.points = Sample(c);
    const Triangulation mesh = Triangulate(trial.points);
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      if (Classify(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)).filled) ++trial.filled;
    }
    return trial;
  }

  LowPolyPicture Collect(const std::vector<IPoint>& points) const {
    LowPolyPicture out;
    out.width = image_.width;
    out.height = image_.height;
    for (const uint8_t o : opaque_) out.opaquePixels += o;
    out.vertices = static_cast<int>(points.size());
    const Triangulation mesh = Triangulate(points);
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

  const Image& image_;
  LowPolyOptions options_;
  std::vector<uint8_t> opaque_;
  EdgeMap edges_;
  std::vector<int32_t> order_;
};

}  // namespace

LowPolyPicture BuildLowPoly(const Image& image, const LowPolyOptions& options, const ProgressFn& progress) {
  if (image.Empty()) return {};
  Builder builder(image, options);
  return builder.Build(progress);
}

Image RenderLowPoly(const LowPolyPicture& picture) {
  Image out(picture.width, picture.height);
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
