// The Delaunay triangulation stays valid on the inputs a pixel grid produces: random points,
// every point of a regular grid (all four-point sets co-circular) and long collinear rows; and
// the pixel raster gives every pixel to exactly one triangle.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "TriangleRaster.h"
#include "Triangulation.h"
#include "engine/core/Random.h"

namespace pigmenta::bake {
namespace {

// Coordinates are doubled so that pixel centres are whole numbers: pixel i has its centre at 2i +
// 1, and even values fall on pixel borders. The seed is fixed, so each run sees the same points,
// repeats included.
std::vector<IPoint> RandomPoints(int count, int w, int h) {
  Random random(42);
  std::vector<IPoint> points;
  for (int i = 0; i < count; ++i) points.push_back({2 * random.Range(0, w) + 1, 2 * random.Range(0, h) + 1});
  return points;
}

std::vector<IPoint> GridPoints(int w, int h, int step) {
  std::vector<IPoint> points;
  for (int y = 0; y < h; y += step)
    for (int x = 0; x < w; x += step) points.push_back({2 * x + 1, 2 * y + 1});
  return points;
}

// One row and one column, each exactly straight. The | 1 makes the fixed coordinate odd, a pixel
// centre: for 40 by 30 they run along y = 31 and x = 41. They cross at (41, 31), so that point is
// offered twice and 69 of the 70 go in.
std::vector<IPoint> CollinearRows(int w, int h) {
  std::vector<IPoint> points;
  for (int x = 0; x < w; ++x) points.push_back({2 * x + 1, h | 1});
  for (int y = 0; y < h; ++y) points.push_back({w | 1, 2 * y + 1});
  return points;
}

// Inserts the points one by one and counts those accepted, because a repeated point is refused and
// must not enter the triangle count.
Triangulation Build(const std::vector<IPoint>& points, int w, int h, int* inserted) {
  Triangulation mesh(2 * w, 2 * h);
  std::vector<int32_t> created, removed;
  int32_t last = 0;
  *inserted = 0;
  for (const IPoint& p : points) {
    const int32_t t = mesh.Locate(p, last);
    EXPECT_GE(t, 0);
    if (t >= 0 && mesh.Insert(p, t, created, removed)) {
      ++*inserted;
      // The search for the next point starts from a triangle just made. The old starting triangle
      // may have been removed by this insertion; after a refusal it is still there and is kept.
      last = created.front();
    }
  }
  return mesh;
}

struct PointSet {
  const char* name;
  std::vector<IPoint> points;
};

// The parameter is an index into Cases(), so a set added there runs only once its index is also
// listed in the instantiation below.
class TriangulationCases : public ::testing::TestWithParam<int> {};

const int kW = 40, kH = 30;

std::vector<PointSet> Cases() {
  return {{"random", RandomPoints(600, kW, kH)}, {"grid", GridPoints(kW, kH, 1)}, {"collinear", CollinearRows(kW, kH)}};
}

TEST_P(TriangulationCases, StaysDelaunayAndOwnsEveryPixelOnce) {
  const PointSet set = Cases()[static_cast<size_t>(GetParam())];
  int inserted = 0;
  const Triangulation mesh = Build(set.points, kW, kH, &inserted);
  EXPECT_TRUE(mesh.Validate()) << set.name;
  // Euler: a triangulated rectangle with n points inside has 2n + 2 triangles (duplicates of a
  // random set are refused, so count what went in).
  EXPECT_EQ(mesh.LiveCount(), 2 * inserted + 2) << set.name;

  std::vector<int> owners(kW * kH, 0);
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
    // The list also holds slots whose triangle is gone; counting their pixels would give those
    // pixels a second owner.
    if (!mesh.At(s).alive) continue;
    ForEachPixel(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2), kW, kH, [&](int i, int j) { ++owners[j * kW + i]; });
  }
  // A count of 0 is a gap and 2 an overlap, typically a pixel centre on a shared edge claimed by
  // both sides. Many centres lie on edges here, since the vertices are themselves pixel centres.
  for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(owners[i], 1) << set.name << " pixel " << i;
}

INSTANTIATE_TEST_SUITE_P(PointSets, TriangulationCases, ::testing::Values(0, 1, 2));

TEST(TriangulationTest, RefusesAPointOutsideItsTriangleOrOnAVertex) {
  Triangulation mesh(100, 100);
  std::vector<int32_t> created, removed;
  const int32_t t = mesh.Locate({11, 71}, 0);
  ASSERT_GE(t, 0);
  const IPoint far = mesh.Vertex(t, 0).x == 100 ? IPoint{1, 99} : IPoint{99, 1};
  EXPECT_FALSE(mesh.Insert(far, t, created, removed) && mesh.Vertex(t, 0) == far);
  ASSERT_TRUE(mesh.Insert({11, 71}, mesh.Locate({11, 71}, 0), created, removed));
  // The point is now a vertex, so a second insertion must be refused. The search starts from a new
  // triangle because the one that held the point was replaced.
  EXPECT_FALSE(mesh.Insert({11, 71}, mesh.Locate({11, 71}, created.front()), created, removed));
  EXPECT_TRUE(mesh.Validate());
  EXPECT_EQ(mesh.Locate({-1, 5}, 0), -1);
}

// Cavity must tell, without changing the mesh, which triangles an insertion would remove and which
// edges the new ones would be built on. It is asked first, then Insert is run on the same point
// and compared.
TEST(TriangulationTest, CavityForetellsWhatInsertDoes) {
  int inserted = 0;
  Triangulation mesh = Build(RandomPoints(150, kW, kH), kW, kH, &inserted);
  std::vector<int32_t> removed, created, insertRemoved;
  std::vector<std::pair<int32_t, int32_t>> fan;
  Random random(3);
  for (int i = 0; i < 40; ++i) {
    // Even x puts some on edges of the pixel-centre points; none on the rectangle's border.
    const IPoint p{2 * random.Range(1, kW), 2 * random.Range(0, kH) + 1};
    const int32_t t = mesh.Locate(p, 0);
    const bool previewed = mesh.Cavity(p, t, removed, fan);
    const std::vector<IPoint> points = mesh.Points();
    // The two must agree on refusals as well, such as a point that is already a vertex.
    ASSERT_EQ(mesh.Insert(p, t, created, insertRemoved), previewed);
    if (!previewed) continue;
    // The removed triangles are compared as a set, so their order is free. The fan is not sorted:
    // entry k must describe created triangle k, with the new point as its first vertex.
    std::sort(removed.begin(), removed.end());
    std::sort(insertRemoved.begin(), insertRemoved.end());
    EXPECT_EQ(removed, insertRemoved);
    ASSERT_EQ(fan.size(), created.size());
    for (size_t k = 0; k < fan.size(); ++k) {
      const Triangulation::Triangle& made = mesh.At(created[k]);
      EXPECT_EQ(mesh.Points()[static_cast<size_t>(made.v[0])], p);
      EXPECT_EQ(made.v[1], fan[k].first);
      EXPECT_EQ(made.v[2], fan[k].second);
    }
  }
  EXPECT_TRUE(mesh.Validate());
}

TEST(TriangulationTest, FlipsKeepEveryPixelOwnedOnceAndRefuseWhatCannotFlip) {
  int inserted = 0;
  Triangulation mesh = Build(RandomPoints(200, kW, kH), kW, kH, &inserted);
  const int live = mesh.LiveCount();
  int flips = 0, refused = 0;
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
    if (!mesh.At(s).alive) continue;
    // Both the triangle and the far vertex are taken before the flip, which rewrites this slot and
    // changes its neighbour.
    const Triangulation::Triangle before = mesh.At(s);
    const int32_t far = mesh.FarVertex(s, 0);
    if (mesh.Flip(s, 0)) {
      ++flips;
      // The slot now holds the corner, the next one and the neighbour's far vertex.
      EXPECT_EQ(mesh.At(s).v[0], before.v[0]);
      EXPECT_EQ(mesh.At(s).v[1], before.v[1]);
      EXPECT_EQ(mesh.At(s).v[2], far);
      // The slot number stays the same after a flip, so the version is what tells the new triangle
      // from the old one.
      EXPECT_NE(mesh.At(s).version, before.version);
    } else {
      ++refused;
      // A refused flip must leave the triangle as it was, version and neighbour included.
      EXPECT_EQ(mesh.At(s).version, before.version);
      EXPECT_EQ(mesh.At(s).n[0], before.n[0]);
    }
  }
  // Both outcomes have to occur, or one branch of the loop would have checked nothing.
  EXPECT_GT(flips, 0);
  EXPECT_GT(refused, 0);  // the rectangle's border and concave quadrilaterals
  // A flip replaces two triangles with two others, so the number alive does not change.
  EXPECT_EQ(mesh.LiveCount(), live);
  // These flips are made without regard to the circle rule, so the mesh need not be Delaunay any
  // more, unlike where Validate() is called plainly.
  EXPECT_TRUE(mesh.Validate(false));
  std::vector<int> owners(kW * kH, 0);
  for (int32_t s = 0; s < static_cast<int32_t>(mesh.Triangles().size()); ++s) {
    if (!mesh.At(s).alive) continue;
    ForEachPixel(mesh.Vertex(s, 0), mesh.Vertex(s, 1), mesh.Vertex(s, 2), kW, kH, [&](int i, int j) { ++owners[j * kW + i]; });
  }
  for (int i = 0; i < kW * kH; ++i) ASSERT_EQ(owners[i], 1) << "pixel " << i;
}

TEST(PredicatesTest, AreExactNearDegenerateInput) {
  // Orient is twice the signed area: 4000 * 2 - 1 * 8000 = 0 for points in line. Raising the last
  // y to 3 gives 4000, a slope too slight to leave to rounding.
  EXPECT_EQ(Orient({0, 0}, {4000, 1}, {8000, 2}), 0);
  EXPECT_GT(Orient({0, 0}, {4000, 1}, {8000, 3}), 0);
  // Four corners of a square are co-circular; a point just inside is inside.
  EXPECT_EQ(InCircle({0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}), 0);
  // The circle has its centre at (4000, 4000) and a squared radius of 32000000. The point (1,
  // 7999) is at 31984002, inside, and (-1, 8000) at 32008001, outside.
  EXPECT_GT(InCircle({0, 0}, {8000, 0}, {8000, 8000}, {1, 7999}), 0);
  EXPECT_LT(InCircle({0, 0}, {8000, 0}, {8000, 8000}, {-1, 8000}), 0);
}

}  // namespace
}  // namespace pigmenta::bake
