/*
 * Runs the ball's second phase: Activate starts a routine that drops charges at intervals while
 * the late update bleeds off speed, then the ball deals its own damage and is released. One flag
 * gates both and is cleared around each flight.
 */
#include "level/shells/PenetrationBall.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/entries/C4.h"
#include "services/PoolExtensionMethods.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

void PenetrationBall::OnBeginPlay() {
  BaseBeginPlay();
  bSlowingDown = false;
}

void PenetrationBall::OnEndPlay() {
  // The base end resets the speed too: a ball handed out again must sit still on the
  // catapult rather than keep the speed it was slowed to.
  BaseEndPlay();
  bSlowingDown = false;
}

void PenetrationBall::Activate() {
  if (bSlowingDown) return;
  bSlowingDown = true;
  StartRoutine(SpawnBombs());
}

void PenetrationBall::OnLateUpdateRoutine() {
  Shell::OnLateUpdateRoutine();
  if (!bSlowingDown) return;
  Rigidbody2D* body = RBody.Get();
  if (!body) return;
  const float dt = static_cast<float>(GetWorld().Time().DeltaTime());
  // A 0.02 s frame keeps 98% of the velocity; the cap stops a frame longer than one second from
  // reversing it.
  const Vec2 slowed = body->Velocity * (1.0f - std::min(dt, 1.0f));
  SetVelocity(slowed);
}

Routine PenetrationBall::SpawnBombs() {
  const float spacing = Value(3, 5).value_or(kDefaultChargeSpacing);
  for (int i = 0; i < kCharges; ++i) {
    SpawnBomb();
    SpawnBombEffect();
    // The last drop waits too: at the default spacing charges fall at about 0, 0.3 and 0.6 s, and
    // the ball ends at 0.9.
    co_await Seconds(spacing);
  }
  Damage();
  ExtensionMethods::CustomDestroy(&GetGameObject());
}

void PenetrationBall::SpawnBomb() {
  const Transform& at = GetTransform();
  GameObject* object = TheObjectPool::Get(Constants::LevelEntryUIDs::C4, at.Position(), at.Rotation());
  if (!object) {
    LogError("[ERROR] Unable to get C4 Game Object from pool!");
    return;
  }
  C4* charge = object->GetComponent<C4>();
  if (!charge) return;
  // Init comes first: it arms a reused charge, without which Activate would do nothing, and it can
  // overwrite the radius set next.
  charge->Init(LevelEntryInfo{});
  charge->ExposionRadius = Value(2, 5).value_or(kDefaultChargeRadius);
  charge->Activate(Value(4, 5).value_or(kDefaultChargeFuse));
  object->GetTransform().SetLocalScale(Vec3(1.0f));
}

void PenetrationBall::SpawnBombEffect() {
  const Transform& at = GetTransform();
  TheObjectPool::Get(Constants::VFXUIDs::SpawnC4, at.Position(), at.Rotation());
}

}  // namespace pigmenta
