#include "fx/ScaleTrembling.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// A uniformly random point of the unit ball (by rejection: about two draws on average).
Vec3 InsideUnitSphere(Random& random) {
  while (true) {
    const Vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace

void ScaleTrembling::Start() {
  AffectedTransform = &GetTransform();
  InitialScale = AffectedTransform->LocalScale();
  started_ = true;
}

void ScaleTrembling::OnEnable() {
  if (DeltaTime > 0.0f && ScaleDelta != Vec3(0.0f) && !bCoroutineRunning) TremblingRoutine = StartRoutine(Tremble());
}

void ScaleTrembling::OnDisable() {
  if (TremblingRoutine.IsEmpty()) return;
  bCoroutineRunning = false;
  StopRoutine(TremblingRoutine);
  TremblingRoutine = {};
  // A pooled or re-shown object starts again from its own size.
  if (started_ && AffectedTransform) AffectedTransform->SetLocalScale(InitialScale);
}

Vec3 ScaleTrembling::GetNewScale() { return InitialScale + InsideUnitSphere(GetWorld().Rng()) * ScaleDelta; }

Routine ScaleTrembling::Tremble() {
  bCoroutineRunning = true;
  co_await NextFrame();
  while (bCoroutineRunning) {
    if (AffectedTransform) AffectedTransform->SetLocalScale(GetNewScale());
    co_await Seconds(DeltaTime);
  }
}

}  // namespace pigmenta
