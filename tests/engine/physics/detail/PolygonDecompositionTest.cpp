/*
 * Checks that DecomposePath turns an outline into convex pieces Box2D can take, without gaining or
 * losing area. Two helpers carry most of the checks: TotalArea sums the pieces, and
 * ExpectBox2DReady tests the corner count, winding and convexity of each one. Paths with no usable
 * area must give an empty list, while a path that crosses itself must give no value at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/detail/PolygonDecomposition.h"

namespace pigmenta::detail {
namespace {

// SignedArea2 gives twice the area, hence the half. The sign is kept, so a clockwise piece would
// lower the total and show up as a mismatch.
float TotalArea(const ConvexPieces& pieces) {
  float area = 0.0f;
  for (const auto& piece : pieces) area += 0.5f * SignedArea2(piece);
  return area;
}

// Box2D polygons hold 3 to 8 corners by default.
void ExpectBox2DReady(const ConvexPieces& pieces, const char* name) {
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u) << name;
    EXPECT_LE(piece.size(), 8u) << name;
    EXPECT_GT(SignedArea2(piece), 0.0f) << name;  // counter-clockwise
    for (size_t i = 0; i < piece.size(); ++i) {
      const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
      // Cross product of a to b with a to c, positive for a left turn. For (0,0), (1,0), (1,1) it
      // is 1 * 1 - 0 * 1 = 1. The small negative limit lets nearly straight corners pass despite
      // rounding.
      EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-5f) << name << " is not convex";
    }
  }
}

std::vector<Vec2> Circle(int corners, float radius) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
    points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  return points;
}

TEST(PolygonDecomposition, PathsBecomeConvexPiecesOfTheSameArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
    size_t pieces;  // 0: any number
    float area;
  };
  // A regular polygon with n corners on a unit circle has area n / 2 * sin(2 pi / n), here about
  // 3.09.
  const float polygon20Area = 0.5f * 20.0f * std::sin(2.0f * kPi / 20.0f);
  // The areas can be checked by hand: the L is 2 x 1 plus 1 x 1, and the comb is a 5 x 1 bar with
  // three unit teeth. The 20-gon has too many corners for one piece, so it must be split.
  const Case cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1, 0.5f},
      {"clockwise triangle", {{0, 0}, {0, 1}, {1, 0}}, 1, 0.5f},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1.0f},
      {"repeated and straight corners", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1.0f},
      {"20-gon", Circle(20, 1.0f), 0, polygon20Area},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 3.0f},
      {"comb", {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0, 8.0f},
  };
  for (const Case& c : cases) {
    const auto pieces = DecomposePath(c.path);
    ASSERT_TRUE(pieces.has_value()) << c.name;
    if (c.pieces != 0) {
      EXPECT_EQ(pieces->size(), c.pieces) << c.name;
    }
    EXPECT_NEAR(TotalArea(*pieces), c.area, 1e-4f) << c.name;
    ExpectBox2DReady(*pieces, c.name);
  }
}

// A picture's pieces take a shortcut for triangles: it must give exactly the cleaned path,
// as the general path does, whatever the winding, size or slenderness.
TEST(PolygonDecomposition, TriangleIsItsCleanedPath) {
  const std::vector<std::vector<Vec2>> triangles{
      {{0, 0}, {1, 0}, {0, 1}},
      {{0.3f, -0.2f}, {-0.1f, 0.4f}, {0.5f, 0.5f}},
      {{0, 0}, {0.004f, 0}, {0, 0.004f}},        // just above the weld distance
      {{0, 0}, {10, 0}, {5, 0.01f}},             // a sliver, still a triangle
      {{0, 0}, {1, 0}, {1, 0.001f}},             // two corners welded: no area
      {{0, 0}, {1, 0}, {2, 1e-7f}},              // a straight corner: no area
      {{0, 0}, {INFINITY, 0}, {0, 1}},
  };
  for (const auto& t : triangles) {
    const std::vector<Vec2> clean = CleanPath(t);
    const auto pieces = DecomposePath(t);
    ASSERT_TRUE(pieces.has_value());
    // Fewer than three corners left after cleaning still counts as success, with no pieces.
    if (clean.size() < 3) {
      EXPECT_TRUE(pieces->empty()) << t[1].x << "," << t[2].y;
    } else {
      EXPECT_EQ(*pieces, ConvexPieces{clean}) << t[1].x << "," << t[2].y;
    }
  }
}

TEST(PolygonDecomposition, DegenerateAndCrossingPaths) {
  EXPECT_TRUE(DecomposePath(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}})->empty());
  EXPECT_TRUE(DecomposePath(std::vector<Vec2>{})->empty());
  EXPECT_TRUE(DecomposePath(std::vector<Vec2>{{0, 0}, {1, 0}, {NAN, 1}})->empty());
  // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5).
  const std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  EXPECT_FALSE(DecomposePath(bowtie).has_value());
}

}  // namespace
}  // namespace pigmenta::detail
