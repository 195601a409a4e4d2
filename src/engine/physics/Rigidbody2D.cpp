/*
 * Keeps a body's plain fields in step with the PhysicsSystem. Setters store a value and call Push,
 * which reaches the system only once it has been found and a slot is held; until then the values
 * wait in the fields. OnEnable finds the system, runs Refresh to replace non-finite values, and
 * only then enables the body. Position and Box2DBody use the same guard.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

bool Rigidbody2D::CheckFinite(const char* field, float value) const {
  if (std::isfinite(value)) return true;
  LogError("{0} Rigidbody2D {1} must be finite", GetGameObject().Name(), field);
  return false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // A type written straight to the field already compares equal here, so it is pushed by Refresh,
  // not by this setter.
  if (BodyType == type) return;
  BodyType = type;
  Push();
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Both parts are checked before the store, so a bad y also leaves the old x in place.
  if (!CheckFinite("Velocity", velocity.x) || !CheckFinite("Velocity", velocity.y)) return;
  Velocity = velocity;
  Push();
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!CheckFinite("AngularVelocity", degreesPerSecond)) return;
  AngularVelocity = degreesPerSecond;
  Push();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!CheckFinite("GravityScale", scale)) return;
  GravityScale = scale;
  Push();
}

void Rigidbody2D::SetIsBullet(bool isBullet) {
  IsBullet = isBullet;
  Push();
}

void Rigidbody2D::Refresh() {
  // Directly written fields skipped the setters' checks: never hand Box2D a NaN.
  if (!std::isfinite(Velocity.x) || !std::isfinite(Velocity.y)) {
    LogError("{0} Rigidbody2D Velocity must be finite", GetGameObject().Name());
    Velocity = Vec2(0.0f);
  }
  // A bad value falls back to the field's default, so a NaN GravityScale becomes 1, not 0.
  if (!CheckFinite("AngularVelocity", AngularVelocity)) AngularVelocity = 0.0f;
  if (!CheckFinite("GravityScale", GravityScale)) GravityScale = 1.0f;
  Push();
}

void Rigidbody2D::Push() {
  if (system_ && slot_ != kNoSlot) system_->BodyChanged(*this);
}

bool Rigidbody2D::IsSimulated() const { return Box2DBody() != nullptr; }

b2Body* Rigidbody2D::Box2DBody() const {
  return system_ && slot_ != kNoSlot ? system_->Box2DBodyOf(*this) : nullptr;
}

Vec2 Rigidbody2D::Position() const {
  // Holding a slot is not enough: the system may have no Box2D body for it, and then the transform
  // answers.
  if (system_ && slot_ != kNoSlot && IsSimulated()) return system_->BodyPosition(*this);
  const Vec3 position = GetTransform().Position();
  return {position.x, position.y};
}

void Rigidbody2D::OnEnable() {
  if (!system_) system_ = GetWorld().GetSystem<PhysicsSystem>();
  if (!system_) {
    // Logged once per component, though the lookup is tried again at each enable until a system is
    // found.
    if (!warnedNoSystem_) LogError("{0} has a Rigidbody2D but the world has no PhysicsSystem", GetGameObject().Name());
    warnedNoSystem_ = true;
    return;
  }
  Refresh();  // a template may have written any field
  system_->EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->DisableBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (system_) system_->ReleaseBody(*this);
}

}  // namespace pigmenta
