#include "level/shells/ShellFan.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "services/PoolExtensionMethods.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

void ShellFan::ReturnWaitingChildren() {
  GameObject* point = LaunchPosition.Get();
  if (!point) return;
  // Copied: returning a child takes it out of the list being walked.
  const std::vector<Transform*> children = point->GetTransform().Children();
  for (Transform* child : children) {
    GameObject& object = child->GetGameObject();
    if (!object.ActiveSelf()) continue;
    if (object.GetComponent<PoolObject>() && TheObjectPool::Exist()) {
      child->SetParent(&TheObjectPool::I()->GetTransform(), true);
    }
    ExtensionMethods::CustomDestroy(&object);
  }
}

void ShellFan::OnCharge() {
  ReleaseCarried();
  ReturnWaitingChildren();
  GameObject* point = LaunchPosition.Get();
  if (!point) return;
  for (int32_t i = 0; i < Amount; ++i) Carry(static_cast<size_t>(i), point->GetTransform());
}

void ShellFan::SetAppearAnimation(bool appear) {
  for (const Ref<Shell>& ref : CurrentShells) {
    if (Shell* shell = ref.Get()) TweenLocalMove(shell->GetTransform(), Vec3(0.0f), kGatherSeconds);
  }
  Shell::SetAppearAnimation(appear);
}

void ShellFan::Launch(Vec2 Direction, float SpeedPercent) { StartRoutine(LaunchShells(Direction, SpeedPercent)); }

Routine ShellFan::LaunchShells(Vec2 Direction, float SpeedPercent) {
  if (Amount <= 0 || !LaunchPosition) {
    // Launched with nothing to send, the fan must still leave the catapult's count.
    ReturnWhenEmpty();
    co_return;
  }
  const std::vector<Ref<Shell>> shells = CurrentShells;
  // Each launch is timed from the first, so a frame's lateness never adds up along the fan.
  const double start = GetWorld().Time().gameTime;
  for (size_t i = 0; i < shells.size(); ++i) {
    if (Shell* shell = shells[i].Get(); shell && shell->GetGameObject().ActiveSelf()) {
      LaunchCarried(*shell, Direction, SpeedPercent);
    }
    co_await Seconds(start + static_cast<double>(i + 1) * TimeBetweenBalls - GetWorld().Time().gameTime);
  }
  ReturnWaitingChildren();
  ReturnWhenEmpty();
}

}  // namespace pigmenta
