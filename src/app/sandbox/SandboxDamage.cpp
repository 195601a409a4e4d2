/*
 * Runs one hand-out of a damage area from enabling to deactivation: OnEnable re-arms the circle
 * and ring and starts Countdown, whose last step deactivates the object, so the next activation
 * begins the cycle again.
 */
#include "app/sandbox/SandboxDamage.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {
const Color kRingColor{1.0f, 0.55f, 0.25f, 1.0f};
}

void SandboxDamage::SetRadius(float radius) {
  if (CircleCollider2D* circle = Circle.Get()) circle->SetRadius(radius);
  if (SpriteRenderer* ring = Ring.Get()) ring->GetTransform().SetLocalScale(Vec3(radius));
}

void SandboxDamage::OnEnable() {
  if (CircleCollider2D* circle = Circle.Get()) circle->SetEnabled(true);
  // Restores the alpha that the last fade lowered.
  if (SpriteRenderer* ring = Ring.Get()) ring->Color = kRingColor;
  StartRoutine(Countdown());
}

void SandboxDamage::OnTriggerEnter2D(const TriggerReport& report) {
  // Not reset by OnEnable, so the count runs on across hand-outs.
  if (report.otherObject->Layer() == PhysicsLayer::PolyPiece) ++piecesHit_;
}

Routine SandboxDamage::Countdown() {
  for (int i = 0; i < LiveSteps; ++i) co_await FixedStep();
  if (CircleCollider2D* circle = Circle.Get()) circle->SetEnabled(false);
  for (float age = 0.0f; age < FadeSeconds; age += static_cast<float>(GetWorld().Time().DeltaTime())) {
    // After 0.3 of 0.6 seconds the alpha is 0.5.
    if (SpriteRenderer* ring = Ring.Get()) ring->Color.a = 1.0f - age / FadeSeconds;
    co_await NextFrame();
  }
  GetGameObject().SetActive(false);
}

}  // namespace pigmenta
