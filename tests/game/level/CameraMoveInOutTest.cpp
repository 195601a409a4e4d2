// The camera dolly: backed away at once, in after its delay, out again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "level/CameraMoveInOut.h"

namespace pigmenta {
namespace {

TEST(CameraMoveInOutTest, BacksAwayGlidesInAndBacksOut) {
  World world;
  world.AddSystem(std::make_unique<TweenSystem>(world));
  // Position first, then the component, then the end of construction: the dolly takes its
  // InitialZPosition from where the camera stands, so a later move would leave it at the wrong
  // rest depth.
  GameObject* camera = world.CreateUnderConstruction("Camera");
  camera->GetTransform().SetLocalPosition(Vec3(0, 0, -10));
  auto* dolly = camera->AddComponent<CameraMoveInOut>();
  world.FinishConstruction(*camera);
  EXPECT_EQ(dolly->InitialZPosition, -10.0f);

  dolly->SetInitial();
  EXPECT_EQ(camera->GetTransform().LocalPosition(), Vec3(0, 0, -9));
  dolly->MoveIn();
  // Four frames make 0.4 s. The 13 below bring the total to 1.7 s, enough for the delay and the
  // whole glide.
  for (int i = 0; i < 4; ++i) world.Frame(0.1);  // still inside the 0.5 s delay
  EXPECT_FLOAT_EQ(camera->GetTransform().LocalPosition().z, -9.0f);
  for (int i = 0; i < 13; ++i) world.Frame(0.1);
  EXPECT_FLOAT_EQ(camera->GetTransform().LocalPosition().z, -10.0f);
  dolly->SetMoveOut();
  // 0.8 s is enough here.
  for (int i = 0; i < 8; ++i) world.Frame(0.1);
  EXPECT_FLOAT_EQ(camera->GetTransform().LocalPosition().z, -9.0f);
}

}  // namespace
}  // namespace pigmenta
