#pragma once
// SandboxDamage: a damage area of the "physics" sandbox, built as the game builds its
// one-time areas: a circle trigger on the damage layer without a body, handed out by a
// DamageAreaPool. The circle stays in the world for LiveSteps physics steps; its ring then
// fades and the area goes back to the pool (its object is deactivated).

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class CircleCollider2D;
class SpriteRenderer;
struct TriggerReport;

class SandboxDamage final : public Component {
  PG_COMPONENT(SandboxDamage)

 public:
  /// Physics steps the circle takes part in after a hand-out.
  int LiveSteps = 3;
  /// Seconds (game time) the ring takes to fade once the circle is gone.
  float FadeSeconds = 0.6f;
  Ref<CircleCollider2D> Circle;
  /// The ring drawn around the circle, on a child scaled to the radius.
  Ref<SpriteRenderer> Ring;

  /// Sets the circle's radius (metres) and the ring's size with it.
  void SetRadius(float radius);
  /// Pieces this area has been told about since the scene started.
  int PiecesHit() const { return piecesHit_; }

  void OnEnable() override;
  void OnTriggerEnter2D(const TriggerReport& report) override;

 private:
  Routine Countdown();

  int piecesHit_ = 0;
};

}  // namespace pigmenta
