// Lines and trails: drawn width and colour along the strip, world and local space, and
// the trail's recording, expiry and clearing.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Polyline.h"
#include "engine/render/TrailRenderer.h"

namespace pigmenta {
namespace {

class LineTrailTest : public testing::RenderTest {
 protected:
  // Finds the pixel under a world point through the main camera, so a test must call MakeCamera
  // first: Camera::Main returns null without one. The row is flipped because screen y runs upwards
  // and image rows run down.
  Color32 PixelAtWorld(const PixelImage& image, Vec3 p) {
    const Vec3 s = Camera::Main(*world)->WorldToScreenPoint(p);
    return PixelAt(image, int(s.x), kHeight - 1 - int(s.y));
  }
};

constexpr Color32 kBlue{0, 0, 255, 255};

TEST_F(LineTrailTest, LineIsAsWideAsItsWidthAndColouredAlongItsLength) {
  MakeCamera(true);
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  line->Positions = {{-4, 0, 0}, {4, 0, 0}};
  line->SetWidth(1.0f, 1.0f);
  line->SetColors({1, 0, 0, 1}, {0, 1, 0, 1});
  const PixelImage image = RenderFrame();
  // The line runs from x = -4 to 4, so x = -3 is 1/8 of the way along: red is about 223 and green
  // about 32, hence the limits 200 and 40. An offset of 0.3 is inside the half width of 0.5, and
  // 0.8 is outside.
  const Color32 left = PixelAtWorld(image, {-3.0f, 0.3f, 0});
  const Color32 right = PixelAtWorld(image, {3.0f, -0.3f, 0});
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 40);
  EXPECT_GT(right.g, 200);
  EXPECT_LT(right.r, 40);
  EXPECT_EQ(PixelAtWorld(image, {0, 0.8f, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(image, {0, -0.8f, 0}), kBlue);
}

TEST_F(LineTrailTest, LocalSpaceLineFollowsItsObject) {
  MakeCamera(true);
  GameObject* object = world->CreateObject("Line");
  auto* line = object->AddComponent<LineRenderer>();
  line->UseWorldSpace = false;
  line->Positions = {{-1, 0, 0}, {1, 0, 0}};
  line->WidthMultiplier = 0.6f;
  // Set after the positions, which must still be carried along when the line is drawn. If they
  // were read as world positions, the line would stay at y = 0 and fail the second check.
  object->GetTransform().SetPosition({0, 3, 0});
  const PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {0, 3, 0}), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(PixelAtWorld(image, {0, 0, 0}), kBlue);
}

TEST(PolylineTest, MitreKeepsSegmentWidthAtARightAngleCorner) {
  // An L of a 1-wide strip: both mitre corners lie sqrt(2)/2 from the corner point.
  std::vector<Vec3> points = {{-2, 0, 0}, {0, 0, 0}, {0, 2, 0}};
  std::vector<float> ts = {0, 0.5f, 1};
  const Curve width(1.0f);
  DynamicGeometry out;
  BuildPolyline(points, ts, {&width, 1.0f, nullptr, false}, RenderView{{0, 0, -10}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, true}, out);
  // Each of the three points yields two vertices, and each of the two segments two triangles, so 6
  // vertices and 12 indices.
  ASSERT_EQ(out.vertices.size(), 6u);
  EXPECT_EQ(out.indices.size(), 12u);
  // Vertices 2 and 3 belong to the corner point. The mitre stretches the half width by 1 / cos(45
  // degrees): 0.5 / 0.707 is 0.707, the square root of 0.5.
  const float d0 = glm::length(out.vertices[2].position - points[1]);
  const float d1 = glm::length(out.vertices[3].position - points[1]);
  EXPECT_NEAR(d0, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(d1, std::sqrt(0.5f), 1e-5f);
}

TEST(PolylineTest, DuplicatePointsAndSinglePointsBuildNothingBroken) {
  std::vector<Vec3> same = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
  std::vector<float> ts = {0, 0.5f, 1};
  DynamicGeometry out;
  BuildPolyline(same, ts, {}, RenderView{}, out);
  EXPECT_TRUE(out.vertices.empty());
  // BuildPolyline removes repeated points from the caller's vector, so callers must not count on
  // its size afterwards.
  EXPECT_EQ(same.size(), 1u);
  std::vector<Vec3> back = {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};  // folds back on itself
  // Set again so that there is one value for each of the three new points.
  ts = {0, 0.5f, 1};
  // The two segments run in opposite directions, so their directions sum to zero and there is no
  // usable mitre. The fold must still give two vertices per point, without NaN.
  BuildPolyline(back, ts, {}, RenderView{}, out);
  ASSERT_EQ(out.vertices.size(), 6u);
  for (const Vertex& v : out.vertices) EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));
}

TEST_F(LineTrailTest, TrailRecordsMovementAndForgetsOldPoints) {
  MakeCamera(true);
  GameObject* shell = world->CreateObject("Shell");
  auto* trail = shell->AddComponent<TrailRenderer>();
  trail->Time = 0.1f;
  trail->MinVertexDistance = 0.5f;
  // Each step moves 1 unit, past the 0.5 minimum, so each frame records a point. After five frames
  // the oldest is about 0.08 s old, still within Time.
  for (int i = 0; i < 5; ++i) {
    shell->GetTransform().SetPosition({float(i), 0, 0});
    world->Frame(0.02);
  }
  EXPECT_EQ(trail->PointCount(), 5);
  shell->GetTransform().SetPosition({4.2f, 0, 0});  // less than the minimum distance
  world->Frame(0.02);
  EXPECT_EQ(trail->PointCount(), 5);  // the first one (0.1 s old) expired, none added
  EXPECT_GT(render->Stats().dynamicVertices, 0);

  trail->Emitting = false;
  // Six frames take 0.12 s, longer than Time, so even the newest point expires, and none is added
  // while Emitting is off.
  for (int i = 0; i < 6; ++i) world->Frame(0.02);
  EXPECT_EQ(trail->PointCount(), 0);
  trail->Emitting = true;
  world->Frame(0.02);
  // The object has not moved, but with no earlier point to measure from, the first one is recorded
  // at once.
  EXPECT_EQ(trail->PointCount(), 1);
  // Takes effect immediately, without another frame.
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(LineTrailTest, TrailIsWidestAtItsObject) {
  MakeCamera(true);
  GameObject* shell = world->CreateObject("Shell");
  auto* trail = shell->AddComponent<TrailRenderer>();
  trail->Time = 1.0f;
  trail->WidthMultiplier = 1.0f;
  trail->MinVertexDistance = 0.1f;
  // The loop covers 0.7 s, under the 1 s lifetime, so the point at x = -3 is still there when it
  // ends. No widths are set, so the taper comes from the defaults. At full width the strip reaches
  // 0.5 from its centre, which leaves the 0.4 probes just inside it.
  for (int i = 0; i <= 6; ++i) {
    shell->GetTransform().SetPosition({-3.0f + float(i), 0, 0});
    world->Frame(0.1);
  }
  const PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {2.5f, 0.4f, 0}), (Color32{255, 255, 255, 255}));  // wide near the head
  EXPECT_EQ(PixelAtWorld(image, {-2.5f, 0.4f, 0}), kBlue);                        // thin at the tail
}

}  // namespace
}  // namespace pigmenta
