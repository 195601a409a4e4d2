// Refining a cut: it reaches the piece count, every step lowers the error it promises to
// lower, flips and moves keep the piece count and a valid mesh that owns every pixel once and
// shrink no triangle under the area floor, and the error the refiner keeps per triangle is what
// measuring the final triangles gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "CutRefiner.h"
#include "CutSource.h"
#include "EdgeMap.h"
#include "TriangleRaster.h"

namespace pigmenta::bake {
namespace {

// A disc of three colour bands with a see-through wedge, on a transparent background: curved
// outline, straight colour edges and partial alpha, everything a cut has to follow.
PixelImage Picture(int size) {
  PixelImage image(size, size);
  const double c = size / 2.0, r = size * 0.42;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double alpha = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0) * (dx > 0 && dy > 0 ? 0.6 : 1.0);
      const float band[3][3] = {{0.9f, 0.2f, 0.1f}, {0.2f, 0.7f, 0.3f}, {0.1f, 0.2f, 0.8f}};
      const float* colour = band[std::min(2, 3 * y / size)];
      float* p = image.Pixel(x, y);
      for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(colour[k] * alpha);
      p[3] = static_cast<float>(alpha);
    }
  return image;
}

Triangulation Coarse(int size) {
  Triangulation mesh(2 * size, 2 * size);
  std::vector<int32_t> created, removed;
  for (const IPoint p : {IPoint{size, size}, IPoint{size / 2, size}, IPoint{3 * size / 2, size / 2}}) {
    EXPECT_TRUE(mesh.Insert(p, mesh.Locate(p, 0), created, removed));
  }
  return mesh;
}

double Remeasured(const CutSource& source, const CutRefiner& refiner, int* kept) {
  double error = 0;
  *kept = 0;
  const Triangulation& mesh = refiner.Mesh();
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
    if (!mesh.At(s).alive) continue;
    const TriangleFill f = source.Measure(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2));
    error += f.error;
    *kept += f.filled;
  }
  return error;
}

void ExpectEveryPixelOwnedOnce(const Triangulation& mesh, int size) {
  std::vector<int> owners(static_cast<size_t>(size) * size, 0);
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
    if (!mesh.At(s).alive) continue;
    ForEachPixel(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2), size, size,
                 [&](int i, int j) { ++owners[static_cast<size_t>(j) * size + i]; });
  }
  for (size_t i = 0; i < owners.size(); ++i) ASSERT_EQ(owners[i], 1) << "pixel " << i;
}

// Twice the smallest triangle's area on the doubled grid (what Orient gives).
int64_t SmallestOrient(const Triangulation& mesh) {
  int64_t smallest = INT64_MAX;
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s)
    if (mesh.At(s).alive) smallest = std::min(smallest, Orient(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2)));
  return smallest;
}

TEST(CutRefinerTest, RefineReachesTheCountAndEachStepLowersTheError) {
  const int size = 96, target = 120;
  const double minArea = 4.0;
  const PixelImage image = Picture(size);
  const CutSource source(image, 0.5f);
  const EdgeMap edges(image, 8.0f);
  CutRefiner refiner(source, edges, Coarse(size), minArea);
  const double start = refiner.Error();

  refiner.Refine(target, 2.0);
  EXPECT_GE(refiner.Kept(), target);
  EXPECT_LE(refiner.Kept(), target + 2);
  EXPECT_TRUE(refiner.Mesh().Validate());
  const double refined = refiner.Error();
  EXPECT_LT(refined, 0.5 * start);

  const int kept = refiner.Kept();
  const int64_t floor = std::min<int64_t>(static_cast<int64_t>(8 * minArea), SmallestOrient(refiner.Mesh()));
  refiner.Flip(4);
  const double flipped = refiner.Error();
  EXPECT_LE(flipped, refined);
  refiner.Move(8);
  const double moved = refiner.Error();
  EXPECT_LT(moved, flipped);
  EXPECT_EQ(refiner.Kept(), kept);

  EXPECT_TRUE(refiner.Mesh().Validate(false));
  EXPECT_GE(SmallestOrient(refiner.Mesh()), floor);
  ExpectEveryPixelOwnedOnce(refiner.Mesh(), size);
  // What the refiner kept per triangle through flips and moves is what the triangles measure.
  int remeasuredKept = 0;
  EXPECT_NEAR(Remeasured(source, refiner, &remeasuredKept), moved, 1e-6 * (1.0 + moved));
  EXPECT_EQ(remeasuredKept, kept);
}

TEST(CutRefinerTest, StopsWhenNoPixelIsLeftToSplitAt) {
  // A flat picture shows no error anywhere: nothing to refine, however many pieces are asked.
  PixelImage image(16, 16);
  for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 3] = 1.0f;
  const CutSource source(image, 0.5f);
  const EdgeMap edges(image, 8.0f);
  CutRefiner refiner(source, edges, Triangulation(32, 32), 1.0);
  refiner.Refine(50, 1.0);
  EXPECT_EQ(refiner.Kept(), 2);
  EXPECT_EQ(refiner.Error(), 0.0);
}

}  // namespace
}  // namespace pigmenta::bake
