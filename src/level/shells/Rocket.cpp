/*
 * Flies the rocket along quadratic curves instead of by physics velocity. Launch builds the first
 * curve, the late update steps along it and takes the next waypoint from Path as each curve is
 * passed, and an empty Path leads to a final curve that ends in damage and release.
 */
#include "level/shells/Rocket.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

Vec2 Rocket::BezierCurveData::GetPoint() const {
  const float u = 1.0f - F;
  return u * u * Start + 2.0f * u * F * ControlPoint + F * F * End;
}

Rocket::BezierCurveData Rocket::CurveTowards(Vec2 aim) {
  BezierCurveData curve;
  curve.Start = Vec2(GetTransform().Position());
  curve.End = aim;
  const float d = glm::length(curve.End - curve.Start);
  const Vec2 n = SafeNormalize(curve.End - curve.Start);
  const float side = (SomeMagicIndex % 2 != 0) ? 1.0f : -1.0f;
  ++SomeMagicIndex;
  // Bends the curve sideways by a third of the distance, on alternating sides: from (0, 0) to (0,
  // 3) the control point is (1, 1.5) for an odd index and (-1, 1.5) for an even one.
  curve.ControlPoint = (curve.Start + curve.End) * 0.5f + side * (d / 3.0f) * Vec2(n.y, -n.x);
  // A waypoint under the rocket is passed at once rather than dividing by zero.
  curve.Speed = d > 1e-5f ? Value(0, 1).value_or(kDefaultSpeed) / (d / 3.0f) : 1e6f;
  return curve;
}

void Rocket::Launch(Vec2 Direction, float SpeedPercent) {
  SomeMagicIndex = GetWorld().Rng().Range(0, 10);
  Shell::Launch(Direction, SpeedPercent);
  // The curves move the rocket; a velocity left on the body would drag it off them between
  // two frames.
  if (Rigidbody2D* body = RBody.Get()) body->SetVelocity(Vec2(0.0f));
  bLaunched = true;
  bFinalCurve = false;
  if (Path.empty()) {
    StartFinalCurve();
    return;
  }
  CurrentCurve = CurveTowards(Vec2(Path.front()));
  Path.pop_front();
}

void Rocket::StartFinalCurve() {
  FinalCurve = CurveTowards(kFinalAim);
  bFinalCurve = true;
  SetLifetime(kFinalCurveLifetime);
}

void Rocket::Follow(BezierCurveData& curve, float dt) {
  Transform& transform = GetTransform();
  const Vec3 from = transform.Position();
  const Vec2 point = curve.GetPoint();
  transform.SetPosition(Vec3(point, from.z));
  // Advanced after the point is read, so a new curve's first step stays at its start and leaves
  // the rotation alone.
  curve.F += curve.Speed * dt;
  const Vec2 step = point - Vec2(from);
  if (glm::dot(step, step) > 1e-12f) {
    // Rotation is counted from the up axis: a step to the right gives 0 - 90, which turns up to
    // face right.
    const float degrees = glm::degrees(std::atan2(step.y, step.x)) - 90.0f;
    transform.SetRotation(RotationZ(degrees));
  }
}

void Rocket::OnLateUpdateRoutine() {
  if (!bLaunched) return;
  const float dt = static_cast<float>(GetWorld().Time().DeltaTime());
  if (!bFinalCurve) {
    if (!CurrentCurve.IsPassed()) {
      Follow(CurrentCurve, dt);
    } else if (!Path.empty()) {
      // The new curve starts where the rocket actually stands; it does not move this frame.
      CurrentCurve = CurveTowards(Vec2(Path.front()));
      Path.pop_front();
    } else {
      StartFinalCurve();
    }
    return;
  }
  Follow(FinalCurve, dt);
  if (FinalCurve.IsPassed()) {
    Damage();
    ExtensionMethods::CustomDestroy(&GetGameObject());
  }
}

void Rocket::OnEndPlay() {
  BaseEndPlay();
  bLaunched = false;
  bFinalCurve = false;
  // Waypoints left over would otherwise steer the next flight.
  Path.clear();
}

}  // namespace pigmenta
