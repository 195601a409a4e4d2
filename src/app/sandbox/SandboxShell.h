#pragma once
// SandboxShell: a ball of the "physics" sandbox that bounces around the walls and leaves
// damage areas behind: a small one every DropInterval seconds on its way, a larger one
// where it hits a wall.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class DamageAreaPool;
struct CollisionReport;

class SandboxShell final : public Component {
  PG_COMPONENT(SandboxShell)

 public:
  Ref<DamageAreaPool> Pool;
  float DropInterval = 0.35f;  // seconds (game time)
  float TrailRadius = 0.4f;    // metres
  float ImpactRadius = 0.7f;   // metres

  void Update() override;
  void OnCollisionEnter2D(const CollisionReport& report) override;

 private:
  float sinceDrop_ = 0.0f;
};

}  // namespace pigmenta
