/*
 * Hands positions and radii to the pool, on a timer while moving and at once on a collision;
 * without a pool no area is left.
 */
#include "app/sandbox/SandboxShell.h"

#include "app/sandbox/DamageAreaPool.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void SandboxShell::Update() {
  sinceDrop_ += static_cast<float>(GetWorld().Time().DeltaTime());
  if (sinceDrop_ < DropInterval) return;
  // Starting again from zero drops any overshoot, so a long frame leaves one area, not several.
  sinceDrop_ = 0.0f;
  if (DamageAreaPool* pool = Pool.Get()) pool->HandOut(Vec2(GetTransform().Position()), TrailRadius);
}

void SandboxShell::OnCollisionEnter2D(const CollisionReport& report) {
  DamageAreaPool* pool = Pool.Get();
  if (!pool) return;
  const Vec2 where = report.contact.count > 0 ? report.contact.points[0] : Vec2(GetTransform().Position());
  pool->HandOut(where, ImpactRadius);
}

}  // namespace pigmenta
