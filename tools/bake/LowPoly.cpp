#include "LowPoly.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "CutRefiner.h"
#include "CutSource.h"
#include "DartGrid.h"
#include "EdgeMap.h"
#include "TriangleRaster.h"
#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

// The darts lay out the first half of the count: outline and edges at an even spacing, the
// structure that error-driven refinement, working one triangle at a time, would not find.
constexpr double kSeedShare = 0.5;
constexpr int kSeedSteps = 8;
// Refinement keeps new vertices this share of the mean piece's size (the side of a square of
// its area) away from their triangle's corners.
constexpr double kSpacingShare = 0.5;
// Flips and moves never make a piece smaller than this share of the mean piece (unless it
// already was): needles along colour edges would lower the error further, but look like
// shards and break in a shot like any other piece.
constexpr double kMinAreaShare = 0.05;
// Vertex moves start at about this share of the mean piece's size, so pictures of a few big
// pieces can slide their corners far, and pictures of thousands do not waste sweeps.
constexpr double kMoveShare = 0.3;
// Flips and moves feed each other: a flip opens a move, a move makes a flip pay.
constexpr int kRounds = 2;
constexpr int kFlipPasses = 4;

struct Trial {
  std::vector<IPoint> points;
  int filled = 0;
};

class Builder {
 public:
  Builder(const PixelImage& image, const LowPolyOptions& options)
      : image_(image), options_(options), source_(image, options.alphaThreshold), edges_(image, options.edgeEmphasis) {
    OrderCandidates();
  }

  LowPolyPicture Build(const ProgressFn& progress) {
    const int target = std::max(options_.targetTriangles, 2);
    const int steps = kSeedSteps + 2;
    const Trial seed = Seed(target, [&](int step) {
      if (progress) progress(step, steps);
    });
    const double pieceArea = static_cast<double>(source_.OpaquePixels()) / target, pieceSize = std::sqrt(pieceArea);
    CutRefiner refiner(source_, edges_, Triangulate(seed.points), kMinAreaShare * pieceArea);
    refiner.Refine(target, kSpacingShare * pieceSize);
    if (progress) progress(steps - 1, steps);
    // In half-pixels: a power of two, halved each sweep down to one.
    const double reach = 2.0 * kMoveShare * pieceSize;
    int step = 1;
    while (2 * step <= reach) step *= 2;
    for (int round = 0; round < kRounds; ++round) {
      refiner.Flip(kFlipPasses);
      refiner.Move(step);
    }
    if (progress) progress(steps, steps);
    return Collect(refiner);
  }

 private:
  bool IsBoundary(int x, int y) const {
    const int w = image_.width, h = image_.height;
    if (!source_.Opaque(x, y)) return false;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return true;
    return !source_.Opaque(x - 1, y) || !source_.Opaque(x + 1, y) || !source_.Opaque(x, y - 1) || !source_.Opaque(x, y + 1);
  }

  void OrderCandidates() {
    const int w = image_.width, h = image_.height;
    std::vector<int32_t> boundary, edges, rest;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto i = static_cast<int32_t>(static_cast<size_t>(y) * w + x);
        if (!source_.Opaque(x, y)) continue;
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

  // The dart set for the seed share of the count: the spacing scale is bisected until the kept
  // count is near it. Never over the whole count, which refinement could not undo.
  template <typename StepFn>
  Trial Seed(int target, StepFn&& step) const {
    const int aim = std::max(2, static_cast<int>(std::lround(kSeedShare * target)));
    // A maximal Poisson-disk set holds about 0.7 / r^2 points per unit area, and a
    // triangulation about two triangles per point: start the search around that scale.
    double densitySum = 0.0;
    for (int y = 0; y < image_.height; ++y)
      for (int x = 0; x < image_.width; ++x)
        if (source_.Opaque(x, y)) densitySum += edges_.Density(x, y);
    const double guess = std::sqrt(std::max(1.4 * densitySum / aim, 1.0));
    double lo = std::log(guess / 3.0), hi = std::log(guess * 3.0);
    const int tolerance = std::max(1, aim / 10);
    Trial best;
    int bestMiss = -1;
    for (int k = 0; k < kSeedSteps; ++k) {
      const double mid = 0.5 * (lo + hi);
      Trial trial = Run(std::exp(mid));
      const int filled = trial.filled;
      const int miss = std::abs(filled - aim);
      if (filled <= target && (bestMiss < 0 || miss < bestMiss)) {
        bestMiss = miss;
        best = std::move(trial);
      }
      step(k + 1);
      if (bestMiss >= 0 && bestMiss <= tolerance) break;
      // Wider spacing gives fewer triangles.
      if (filled > aim) lo = mid; else hi = mid;
    }
    return best;
  }

  // Dart throwing over the candidate order with spacing scale c (pixels at density 1).
  std::vector<IPoint> Sample(double c) const {
    const int w = image_.width;
    const double rMin = std::max(0.75, c / std::sqrt(1.0 + options_.edgeEmphasis));
    DartGrid grid(w, image_.height, rMin);
    std::vector<IPoint> points;
    for (const int32_t index : order_) {
      const int x = index % w, y = index / w;
      const double r = std::max(rMin, c / std::sqrt(static_cast<double>(edges_.Density(x, y))));
      if (!grid.Free(x, y, r)) continue;
      grid.Add(x, y);
      points.push_back(source_.VertexAt(x, y));
    }
    return points;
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
      if (source_.Measure(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)).filled) ++trial.filled;
    }
    return trial;
  }

  LowPolyPicture Collect(const CutRefiner& refiner) const {
    const Triangulation& mesh = refiner.Mesh();
    LowPolyPicture out;
    out.width = image_.width;
    out.height = image_.height;
    out.opaquePixels = source_.OpaquePixels();
    // The rectangle's four corners are the triangulation's own, not the picture's.
    out.vertices = static_cast<int>(mesh.Points().size()) - 4;
    for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
      if (!mesh.At(s).alive) continue;
      const TriangleFill& f = refiner.Fill(s);
      if (!f.filled) continue;
      LowPolyTriangle tri;
      for (int k = 0; k < 3; ++k) tri.v[k] = mesh.Vertex(s, k);
      for (int k = 0; k < 3; ++k) tri.color[k] = f.color[k];
      tri.pixels = f.pixels;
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
  CutSource source_;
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
