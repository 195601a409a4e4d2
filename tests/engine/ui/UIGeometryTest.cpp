/*
 * Builds sliced and filled sprite quads into empty meshes and checks them mainly by the area their
 * triangles cover. Positions and uvs are checked where area alone cannot show a misplaced border
 * or a squeezed texture.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UIGeometry.h"

namespace pigmenta {
namespace {

float Area(const UIMesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position;
    const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Half the cross product of two edges, made positive so winding does not matter. Overlapping
    // triangles count twice.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

const Rect kRect{{-100, -50}, {200, 100}};

TEST(UIGeometry, SlicedKeepsCornerSizesAndCoversTheRect) {
  SpriteFrame frame;
  frame.pixelSize = {128, 128};
  frame.border = {32, 32, 32, 32};
  UIMesh mesh;
  BuildSliced(mesh, kRect, frame, Color::White(), 1.0f);
  ASSERT_EQ(mesh.vertices.size(), 9u * 4);
  EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2);
  std::set<float> xs;
  for (const auto& v : mesh.vertices) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{-100, -68, 68, 100}));  // corners 32 wide whatever the width
  // The corner quad shows exactly the sprite's corner: uv 0..0.25.
  EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 0.25f);
}

TEST(UIGeometry, SlicedShrinksBordersEvenlyWhenTheRectIsTooSmall) {
  SpriteFrame frame;
  frame.pixelSize = {128, 128};
  frame.border = {40, 40, 40, 40};
  UIMesh mesh;
  // Borders of 40 + 40 need 80 of a 60-wide rectangle. Unshrunk, the columns would be 40, -20 and
  // 40 wide: every x still lies in 0..60, but Area would give 20000 instead of 12000.
  BuildSliced(mesh, Rect{{0, 0}, {60, 200}}, frame, Color::White(), 1.0f);
  EXPECT_NEAR(Area(mesh), 60 * 200, 1e-2);
  for (const auto& v : mesh.vertices) {
    EXPECT_GE(v.position.x, 0.0f);
    EXPECT_LE(v.position.x, 60.0f);
  }
}

TEST(UIGeometry, FilledAreaFollowsTheAmount) {
  const SpriteFrame frame;
  struct Case {
    FillMethod method;
    float amount;
    float area;
  };
  // Areas are shares of kRect's 20000, and an amount of 7 counts as 1. An eighth of Radial360 is
  // 2500, the triangle between the centre, an edge's midpoint and a corner, so the sweep follows
  // the rectangle's proportions; a true 45-degree wedge from the vertical would cover only 1250.
  const Case cases[] = {
      {FillMethod::Horizontal, 0.25f, 5000}, {FillMethod::Vertical, 0.5f, 10000},
      {FillMethod::Radial360, 0.125f, 2500}, {FillMethod::Radial360, 0.5f, 10000},
      {FillMethod::Radial360, 1.0f, 20000},  {FillMethod::Radial360, 0.0f, 0},
      {FillMethod::Horizontal, 7.0f, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    UIMesh mesh;
    BuildFilled(mesh, kRect, frame, Color::White(), c.method, c.amount);
    EXPECT_NEAR(Area(mesh), c.area, 1.0f);
  }
  UIMesh horizontal;
  BuildFilled(horizontal, kRect, frame, Color::White(), FillMethod::Horizontal, 0.25f);
  EXPECT_FLOAT_EQ(horizontal.vertices[1].uv.x, 0.25f);  // the texture is cut, not squeezed
}

}  // namespace
}  // namespace pigmenta
