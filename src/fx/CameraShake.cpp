/*
 * Displaces a transform at random for a short time through a per-frame routine. Start stores the
 * resting position and registers the component, so Action can find it and Shake can run. Normal
 * completion and disabling both end in PutBack, which restores that position and clears bShaking.
 */
#include "fx/CameraShake.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Uniform in the unit ball; rejection keeps it uniform without a cube-root.
Vec3 InsideUnitSphere(Random& random) {
  for (int attempt = 0; attempt < 32; ++attempt) {
    const Vec3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
  // Reached only when 32 tries all miss the ball; the zero offset leaves the camera at rest for
  // that frame.
  return Vec3(0.0f);
}

}  // namespace

void CameraShake::Action(World& world) {
  if (CameraShake* shake = world.Services().Get<CameraShake>()) shake->Shake();
}

void CameraShake::Start() {
  GetWorld().Services().AddBorrowed(*this);
  CTransform = &GetTransform();
  InitialPosition = GetTransform().Position();
  bShaking = false;
}

void CameraShake::Shake() {
  if (bShaking || ShakeTime <= 0.0f || !IsActiveAndEnabled()) return;
  StartRoutine(ShakeRoutine());
}

Routine CameraShake::ShakeRoutine() {
  if (ShakeTime <= 0.0f || bShaking) co_return;
  bShaking = true;
  double elapsed = 0.0;
  while (elapsed < ShakeTime) {
    if (Transform* t = CTransform) t->SetPosition(InitialPosition + InsideUnitSphere(GetWorld().Rng()) * ShakeRange);
    // Time is added before the wait: at a steady 0.05 s and ShakeTime 0.18 the camera jumps four
    // times and is put back on the fifth frame.
    elapsed += GetWorld().Time().deltaTime;
    co_await NextFrame();
  }
  PutBack();
}

void CameraShake::PutBack() {
  if (Transform* t = CTransform) t->SetPosition(InitialPosition);
  bShaking = false;
}

void CameraShake::OnDisable() {
  // The routine stops with the component; the camera must not stay displaced.
  if (bShaking) PutBack();
}

void CameraShake::OnDestroy() {
  ServiceRegistry& services = GetWorld().Services();
  // A later instance may hold the slot by now, and its registration must survive.
  if (services.Get<CameraShake>() == this) services.Remove<CameraShake>();
}

}  // namespace pigmenta
