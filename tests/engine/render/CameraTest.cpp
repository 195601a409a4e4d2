// Camera conversions: screen and viewport points to world and back, both projections.

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"

namespace pigmenta {
namespace {

using testing::RenderTest;

// Each case states its expected answer by hand, so the test does not reuse the mapping it checks.
// Per axis, unitWorld is viewport * 2 - 1: 0.25 gives -0.5 and 0.75 gives 0.5.
struct ConversionCase {
  const char* name;
  bool orthographic;
  Vec2 viewport;  // 0..1, origin bottom-left
  Vec2 unitWorld; // expected world x, y in units of the half extent at depth 5
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class CameraConversion : public RenderTest, public ::testing::WithParamInterface<ConversionCase> {};

// Camera at (0, 0, -10) looking along +z; depth 5 is the plane z = -5.
TEST_P(CameraConversion, ScreenPointAtDepthFiveMapsToWorldAndBack) {
  const ConversionCase& c = GetParam();
  Camera* camera = MakeCamera(c.orthographic);
  camera->FieldOfView = 60.0f;
  const float aspect = float(kWidth) / float(kHeight);
  // The perspective extent grows with depth and uses half the field of view: 5 * tan(30 degrees)
  // is about 2.89. The orthographic half height is 5 whatever the depth.
  const float halfHeight = c.orthographic ? 5.0f : 5.0f * std::tan(30.0f * kDeg2Rad);
  // The field of view is vertical, so only x is scaled by the aspect ratio. Depth 5 from a camera
  // at z = -10 gives z = -5.
  const Vec3 expected(c.unitWorld.x * halfHeight * aspect, c.unitWorld.y * halfHeight, -5.0f);

  // Viewport 1 becomes kWidth, the outer edge of the last pixel, not its index kWidth - 1.
  const Vec3 screen(c.viewport.x * kWidth, c.viewport.y * kHeight, 5.0f);
  const Vec3 point = camera->ScreenToWorldPoint(Vec2(screen), 5.0f);
  EXPECT_NEAR(point.x, expected.x, 1e-4f);
  EXPECT_NEAR(point.y, expected.y, 1e-4f);
  EXPECT_NEAR(point.z, expected.z, 1e-4f);

  const Vec3 back = camera->WorldToScreenPoint(point);
  EXPECT_NEAR(back.x, screen.x, 1e-3f);
  EXPECT_NEAR(back.y, screen.y, 1e-3f);
  // Depth comes back as a distance along the view direction in world units, not as a 0..1 depth
  // buffer value.
  EXPECT_NEAR(back.z, 5.0f, 1e-4f);
  const Vec3 viewport = camera->WorldToViewportPoint(point);
  EXPECT_NEAR(viewport.x, c.viewport.x, 1e-5f);
  EXPECT_NEAR(viewport.y, c.viewport.y, 1e-5f);
  const Vec3 fromViewport = camera->ViewportToWorldPoint({c.viewport, 5.0f});
  EXPECT_NEAR(glm::distance(fromViewport, point), 0.0f, 1e-4f);
}

// Case names become part of the test names, so they must be unique and free of spaces. The quarter
// case is the one that lies neither on a corner nor in the centre.
INSTANTIATE_TEST_SUITE_P(
    CornersAndCentre, CameraConversion,
    ::testing::Values(ConversionCase{"PerspectiveBottomLeft", false, {0, 0}, {-1, -1}},
                      ConversionCase{"PerspectiveBottomRight", false, {1, 0}, {1, -1}},
                      ConversionCase{"PerspectiveTopLeft", false, {0, 1}, {-1, 1}},
                      ConversionCase{"PerspectiveTopRight", false, {1, 1}, {1, 1}},
                      ConversionCase{"PerspectiveCentre", false, {0.5f, 0.5f}, {0, 0}},
                      ConversionCase{"OrthographicBottomLeft", true, {0, 0}, {-1, -1}},
                      ConversionCase{"OrthographicTopRight", true, {1, 1}, {1, 1}},
                      ConversionCase{"OrthographicCentre", true, {0.5f, 0.5f}, {0, 0}},
                      ConversionCase{"OrthographicQuarter", true, {0.25f, 0.75f}, {-0.5f, 0.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RenderTest, PerspectiveDepthScalesTheVisibleExtent) {
  Camera* camera = MakeCamera(false);
  // The camera sits at x = y = 0, so the corner's coordinates are its offsets from the view axis.
  // By similar triangles they double from depth 5 to 10, whatever the field of view.
  const Vec3 near = camera->ViewportToWorldPoint({1, 1, 5});
  const Vec3 far = camera->ViewportToWorldPoint({1, 1, 10});
  EXPECT_NEAR(far.x, near.x * 2.0f, 1e-4f);
  EXPECT_NEAR(far.y, near.y * 2.0f, 1e-4f);
  EXPECT_NEAR(far.z, 0.0f, 1e-5f);
}

TEST_F(RenderTest, TurnedCameraMapsScreenRightToItsOwnRight) {
  // Turned half a turn about y, the camera looks along -z and its right is world -x.
  Camera* camera = MakeCamera(true);
  camera->GetTransform().SetPosition({0, 0, 10});
  camera->GetTransform().SetEulerAngles({0, 180, 0});
  // The middle of the screen's right edge, 5 units ahead of a camera at z = 10 that looks along
  // -z, so z ends at 10 - 5 = 5.
  const Vec3 right = camera->ScreenToWorldPoint(Vec2(kWidth, kHeight / 2.0f), 5.0f);
  EXPECT_LT(right.x, -1.0f);
  EXPECT_NEAR(right.z, 5.0f, 1e-4f);
  const Vec3 back = camera->WorldToViewportPoint(right);
  EXPECT_NEAR(back.x, 1.0f, 1e-5f);
}

TEST_F(RenderTest, PointBehindTheCameraHasNegativeDepth) {
  Camera* camera = MakeCamera(false);
  // The camera is at z = -10, so this point lies 10 units behind it.
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}).z, 0.0f);
  // A point in the camera plane must not produce NaN.
  const Vec3 inPlane = camera->WorldToViewportPoint({1, 1, -10});
  // The view depth is 0 here, which would make a plain perspective divide 0/0 or x/0. Only NaN
  // fails the check; an infinite value would pass.
  EXPECT_FALSE(std::isnan(inPlane.x) || std::isnan(inPlane.y));
}

TEST_F(RenderTest, MainCameraIsTheTaggedEnabledOne) {
  Camera* untagged = MakeCamera(true);
  // MakeCamera's result already counts as a main camera, so the tag has to be taken off to get a
  // scene with a camera but no main one.
  untagged->GetGameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::Main(*world), nullptr);
  Camera* main = MakeCamera(false);
  EXPECT_EQ(Camera::Main(*world), main);
  main->SetEnabled(false);
  // With the tagged camera disabled the answer is null; the enabled but untagged camera is not
  // used in its place.
  EXPECT_EQ(Camera::Main(*world), nullptr);
}

}  // namespace
}  // namespace pigmenta
