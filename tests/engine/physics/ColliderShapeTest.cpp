/*
 * Checks how outlines and circles become Box2D shapes. Input too small, flat or non-finite is
 * refused and adds nothing to the output list, while accepted shapes are appended with the frame's
 * scale, turn and move already applied. The convex hull helper is tested on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ColliderShape.h"

namespace pigmenta {
namespace {

const ShapeFrame kUnit{};

TEST(ColliderShape, OutlinesWithoutAreaMakeNoShape) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  const Case cases[] = {
      {"too few", {{0, 0}, {1, 0}}},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"welded", {{0, 0}, {0.001f, 0}, {0, 0.001f}}},
      {"sliver", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}},
      {"not finite", {{0, 0}, {1, 0}, {NAN, 1}}},
      {"too many", std::vector<Vec2>(9, Vec2(1, 1))},
  };
  for (const Case& c : cases) {
    std::vector<ColliderShape> out;
    EXPECT_FALSE(AppendConvex(c.points, kUnit, out)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  std::vector<ColliderShape> out;
  EXPECT_FALSE(AppendCircle({0, 0}, 0.001f, kUnit, out));
  // A zero scale shrinks a good radius to nothing, so the size is judged after scaling.
  EXPECT_FALSE(AppendCircle({0, 0}, 1.0f, ShapeFrame{kUnit.xf, {0.0f, 0.0f}}, out));
  EXPECT_FALSE(AppendCircle({0, 0}, NAN, kUnit, out));
  EXPECT_TRUE(out.empty());
}

TEST(ColliderShape, FrameScalesTurnsAndMoves) {
  // A unit square centred at (1, 0), scaled (2, -1) (mirrored), turned a quarter, moved to (5, 5).
  ShapeFrame frame;
  frame.xf.Set(b2Vec2(5.0f, 5.0f), 0.5f * b2_pi);
  frame.scale = {2.0f, -1.0f};
  const Vec2 square[] = {{0.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}};
  std::vector<ColliderShape> out;
  // Scaling stretches x to 1..3, the quarter turn lays that along y, and the move gives x 4.5..5.5
  // and y 6..8. Mirroring reverses the corner order, yet all four must survive.
  ASSERT_TRUE(AppendConvex(square, frame, out));
  const auto& polygon = std::get<b2PolygonShape>(out[0]);
  EXPECT_EQ(polygon.m_count, 4);
  b2AABB bounds;
  polygon.ComputeAABB(&bounds, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
  const float skin = b2_polygonRadius;  // Box2D rounds polygons by this much
  EXPECT_NEAR(bounds.lowerBound.x, 4.5f - skin, 1e-4f);
  EXPECT_NEAR(bounds.upperBound.x, 5.5f + skin, 1e-4f);
  EXPECT_NEAR(bounds.lowerBound.y, 6.0f - skin, 1e-4f);
  EXPECT_NEAR(bounds.upperBound.y, 8.0f + skin, 1e-4f);

  ASSERT_TRUE(AppendCircle({1.0f, 0.0f}, 0.5f, frame, out));
  const auto& circle = std::get<b2CircleShape>(out[1]);
  EXPECT_NEAR(circle.m_radius, 1.0f, 1e-6f);  // the larger |scale|
  // The centre goes from (1, 0) to (2, 0) by scale, to (0, 2) by the turn and to (5, 7) by the
  // move.
  EXPECT_NEAR(circle.m_p.x, 5.0f, 1e-5f);
  EXPECT_NEAR(circle.m_p.y, 7.0f, 1e-5f);
}

TEST(ColliderShape, ConvexHullDropsInnerAndStraightPoints) {
  const Vec2 points[] = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
  const std::vector<Vec2> hull = ConvexHull(points);
  ASSERT_EQ(hull.size(), 4u);
  EXPECT_GT(SignedArea2(hull), 0.0f);
  // The 2 x 2 square has area 4 and the function returns twice that; a positive sign means
  // counter-clockwise order.
  EXPECT_NEAR(SignedArea2(hull), 8.0f, 1e-5f);
}

}  // namespace
}  // namespace pigmenta
