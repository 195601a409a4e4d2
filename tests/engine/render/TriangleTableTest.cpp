// The packed table of placed triangles: what is packed comes back, and a damaged table is
// refused or trimmed with a line, never read past its end.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/TriangleTable.h"

namespace pigmenta {
namespace {

// The second triangle is a copy of the first with another position and third color, so records
// that are swapped or read from the wrong offset show up.
std::vector<PlacedTriangle> TwoTriangles() {
  PlacedTriangle a;
  a.position = {1.5f, -2.0f};
  a.corners[0] = {-0.5f, -0.25f};
  a.corners[1] = {0.5f, -0.25f};
  a.corners[2] = {0.0f, 0.5f};
  a.colors[0] = a.colors[1] = a.colors[2] = {200, 10, 30, 255};
  PlacedTriangle b = a;
  b.position = {-3.0f, 4.25f};
  b.colors[2] = {0, 0, 0, 128};
  return {a, b};
}

// Floats are compared exactly, with no tolerance, because the table has to give back the same
// values it was given.
void ExpectSame(const PlacedTriangle& a, const PlacedTriangle& b) {
  EXPECT_EQ(a.position, b.position);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(a.corners[k], b.corners[k]);
    EXPECT_EQ(a.colors[k], b.colors[k]);
  }
}

TEST(TriangleTableTest, UnpacksWhatWasPacked) {
  const std::vector<PlacedTriangle> triangles = TwoTriangles();
  const std::vector<uint8_t> bytes = PackTriangles(triangles);
  EXPECT_EQ(bytes.size(), 2 * kTriangleRecordBytes);
  const auto back = UnpackTriangles(bytes, 2, "table");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 2u);
  ExpectSame((*back)[0], triangles[0]);
  ExpectSame((*back)[1], triangles[1]);
}

TEST(TriangleTableTest, ALengthThatDisagreesWithTheCountIsRefused) {
  const std::vector<uint8_t> bytes = PackTriangles(TwoTriangles());
  // keep is how many bytes of the table are handed over, and count is how many triangles the
  // caller claims they hold.
  struct Case {
    size_t keep;
    int64_t count;
    const char* line;
  };
  // A record takes 44 bytes: 8 for the position, 24 for three corners and 12 for three colors. Two
  // make 88 and three would need 132. A negative count is reported as needing 0 bytes, not a
  // negative product.
  const Case cases[] = {
      {bytes.size() - 1, 2, "Pieces: the triangle table holds 87 bytes, not the 88 of 2 triangles"},
      {bytes.size(), 3, "Pieces: the triangle table holds 88 bytes, not the 132 of 3 triangles"},
      {bytes.size(), -1, "Pieces: the triangle table holds 88 bytes, not the 0 of -1 triangles"},
      {0, 1, "Pieces: the triangle table holds 0 bytes, not the 44 of 1 triangles"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(UnpackTriangles(std::span<const uint8_t>(bytes.data(), c.keep), c.count, "Pieces").has_value());
    EXPECT_TRUE(capture.Contains(c.line)) << c.line;
  }
}

TEST(TriangleTableTest, ATriangleWithANumberThatIsNotFiniteIsLeftOut) {
  std::vector<uint8_t> bytes = PackTriangles(TwoTriangles());
  const float infinity = std::numeric_limits<float>::infinity();
  // Position x, position y and the first corner's x come before it, so the offset is 12 bytes.
  std::memcpy(bytes.data() + 3 * sizeof(float), &infinity, sizeof infinity);  // the first corner's y
  LogCapture capture;
  const auto back = UnpackTriangles(bytes, 2, "Pieces");
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 1u);
  // The bad record leaves no gap: the second triangle moves up to index 0, so indexes into the
  // result need not match the table's.
  ExpectSame((*back)[0], TwoTriangles()[1]);
  EXPECT_TRUE(capture.Contains("Pieces: 1 triangles of the table hold a number that is not finite and are left out"));
}

}  // namespace
}  // namespace pigmenta
