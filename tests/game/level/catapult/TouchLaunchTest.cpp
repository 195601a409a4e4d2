#include "level/catapult/TouchLaunch.h"

#include <gtest/gtest.h>

#include <vector>

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/catapult/ShootGesture.h"

namespace pigmenta::test {
namespace {

struct Launch {
  Vec2 direction;
  float speed;
};

// The aim with the tuning the catapult settings ship with: sensitivity 5, max speed 10, a
// cone of 75 degrees either side of up. Points are world units on the touch plane.
class TouchLaunchTest : public ::testing::Test {
 protected:
  TouchLaunchTest() {
    input = world.CreateObject("TouchInput")->AddComponent<TouchLaunch>();
    CatapultSettingsInfo settings{10.0f, 5.0f, 75.0f};
    input->ApplySettings(settings);
    input->OnTouchLauchEvent.AddOwned(input, [this](Vec2 d, float s) { launches.push_back({d, s}); });
    input->OnRightDirChoosedEvent.AddOwned(input, [this] { ++rightDirections; });
  }
  // A press at `start`, moves through `path`, and a release at the last point.
  void Drag(Vec2 start, const std::vector<Vec2>& path, int finger = 0) {
    input->Press(start, finger);
    for (Vec2 p : path) input->Move(p, finger);
    input->Release(path.back(), finger);
  }

  World world;
  TouchLaunch* input = nullptr;
  std::vector<Launch> launches;
  int rightDirections = 0;
};

TEST_F(TouchLaunchTest, PullStraightDownGivesTheSquareOfTheDragAsSpeed) {
  struct Case {
    float drag;
    float speed;
  };
  for (const Case c : {Case{1.0f, 0.25f}, Case{1.095f, 0.29976f}, Case{2.0f, 1.0f}, Case{3.0f, 1.0f}}) {
    SCOPED_TRACE(c.drag);
    launches.clear();
    Drag({0, 1}, {{0, 1 - c.drag / 2}, {0, 1 - c.drag}});
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(launches[0].direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(launches[0].direction.y, 1.0f, 1e-6f);
    EXPECT_NEAR(launches[0].speed, c.speed, 1e-4f);
    // The release leaves no aim behind.
    EXPECT_EQ(input->GetDirectionRange().Range, 0.0f);
  }
}

TEST_F(TouchLaunchTest, AWrongWayPullReanchorsAndReleasesEmpty) {
  input->Press({0, 1}, 0);
  input->Move({0, 2}, 0);  // pull (0, -5): outside the cone, range still 0
  EXPECT_EQ(input->TouchData[0].StartPosition, Vec2(0, 2));
  input->Release({0, 2}, 0);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].direction, Vec2(0.0f));
  EXPECT_EQ(launches[0].speed, 0.0f);
}

TEST_F(TouchLaunchTest, OutsideTheConeTheDirectionStaysWhileTheRangeFollowsThePull) {
  // (The world origin itself reads as "no drag", so the drag starts beside it.)
  input->Press({1, 0}, 0);
  input->Move({1, -1.5f}, 0);  // pull (0, 7.5): straight up, range 0.5625
  input->Move({4, -0.2f}, 0);  // pull (-15, 1): far outside the cone
  EXPECT_EQ(input->TouchData[0].StartPosition, Vec2(1, 0));  // no re-anchoring at this range
  EXPECT_NEAR(input->GetDirectionRange().Direction.x, 0.0f, 1e-6f);
  EXPECT_NEAR(input->GetDirectionRange().Direction.y, 1.0f, 1e-6f);
  EXPECT_NEAR(input->GetDirectionRange().Range, 1.0f, 1e-6f);
  input->Release({4, -0.2f}, 0);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_NEAR(launches[0].direction.y, 1.0f, 1e-6f);
}

TEST_F(TouchLaunchTest, AReleaseWithoutAPressDoesNothing) {
  input->Release({0, 0}, 0);
  input->Move({0, -1}, 0);
  input->Press({0, 0}, 1);
  input->Release({0, -1}, 0);  // finger 0 never pressed
  EXPECT_TRUE(launches.empty());
  EXPECT_EQ(rightDirections, 0);
}

TEST_F(TouchLaunchTest, TheFirstReleaseOfTwoFingersLaunchesAndCancelsTheOther) {
  input->Press({0, 0}, 0);
  input->Press({1, 0}, 1);
  input->Move({0, -1}, 0);
  input->Move({1, -1.2f}, 1);
  input->Release({1, -1.2f}, 1);
  input->Release({0, -1}, 0);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_NEAR(launches[0].speed, 0.36f, 1e-4f);
}

TEST_F(TouchLaunchTest, TheRightDirectionIsSignalledAtEveryStrongEnoughMove) {
  // Range at a drag d straight down is (5d)^2 / 100: 0.0025, 0.01, 0.04, 0.09, 0.16.
  Drag({0, 0}, {{0, -0.1f}, {0, -0.2f}, {0, -0.4f}, {0, -0.6f}, {0, -0.8f}});
  EXPECT_EQ(rightDirections, 3);
}

TEST_F(TouchLaunchTest, DisablingMidDragDropsTheAimAndTheRelease) {
  input->Press({0, 0}, 0);
  input->Move({0, -1}, 0);
  input->SetEnabled(false);
  EXPECT_EQ(input->GetDirectionRange().Range, 0.0f);
  EXPECT_FALSE(input->Initialized);
  input->Release({0, -1}, 0);
  EXPECT_TRUE(launches.empty());
}

TEST_F(TouchLaunchTest, FingersOutsideTheSlotsAreIgnored) {
  input->Press({0, 0}, 10);
  input->Press({0, 0}, -1);
  EXPECT_FALSE(input->Initialized);
}

TEST(TouchLaunchSettings, ValuesOfZeroOrLessAreCorrectedInTheRecordWithTheirLines) {
  World world;
  auto* input = world.CreateObject("TouchInput")->AddComponent<TouchLaunch>();
  CatapultSettingsInfo settings{0.0f, -1.0f, 0.0f};
  LogCapture log;
  input->ApplySettings(settings);
  EXPECT_TRUE(log.Contains("Wrong MaxSpeed in the CatapultSettings"));
  EXPECT_TRUE(log.Contains("Wrong ShootHalfRange in the CatapultSettings"));
  EXPECT_TRUE(log.Contains("Wrong TouchSensetivity in the CatapultSettings"));
  EXPECT_EQ(settings.MaxSpeed, 10.0f);
  EXPECT_EQ(settings.ShootHalfRange, 80.0f);
  EXPECT_EQ(settings.TouchSensetivity, 5.0f);
  EXPECT_EQ(input->SQRSpeedLimit, 100.0f);
  EXPECT_EQ(input->TouchSensitivity, 5.0f);
}

// The scripted shot, played through the aim, launches as asked.
TEST_F(TouchLaunchTest, TheShootGestureGivesTheAskedAngleAndPower) {
  struct Case {
    float angle;
    float power;
  };
  for (const Case c : {Case{90, 0.5f}, Case{45, 1.0f}, Case{120, 0.3f}, Case{20, 0.75f}, Case{160, 0.95f}}) {
    SCOPED_TRACE(c.angle);
    launches.clear();
    const std::vector<Vec2> points =
        ShootGesture::WorldPoints({0.3f, -4}, c.angle, c.power, input->TouchSensitivity, input->SQRSpeedLimit);
    Drag(points.front(), std::vector<Vec2>(points.begin() + 1, points.end()));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_NEAR(std::atan2(launches[0].direction.y, launches[0].direction.x) * kRad2Deg, c.angle, 0.01f);
    EXPECT_NEAR(launches[0].speed, c.power, 1e-4f);
  }
}

}  // namespace
}  // namespace pigmenta::test
