/*
 * Connects a collider component to the world's PhysicsSystem. Enabling looks the system up and
 * registers the collider, setters validate a value and then report the change, and disabling or
 * destroying passes the matching call on. The system pointer is kept after the first successful
 * lookup.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

bool ValidMaterialValue(const Collider2D& collider, const char* field, float value) {
  if (std::isfinite(value) && value >= 0.0f) return true;
  LogError("{0} {1} {2} must be a finite value of 0 or more", collider.GetGameObject().Name(), field, value);
  return false;
}

}  // namespace

void Collider2D::SetIsTrigger(bool isTrigger) {
  if (IsTrigger == isTrigger) return;
  IsTrigger = isTrigger;
  MarkShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    LogError("{0} Offset must be finite", GetGameObject().Name());
    return;
  }
  Offset = offset;
  MarkShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  if (!ValidMaterialValue(*this, "Bounciness", bounciness)) return;
  Bounciness = bounciness;
  MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  if (!ValidMaterialValue(*this, "Friction", friction)) return;
  Friction = friction;
  MarkShapeChanged();
}

void Collider2D::Refresh() { MarkShapeChanged(); }

// Without a system or a slot there is nobody to tell; the new value simply stays in the field.
void Collider2D::MarkShapeChanged() {
  if (system_ && slot_ != kNoSlot) system_->ColliderChanged(*this);
}

// Searches the parents only until a body has been set.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
  if (bodyResolved_) return attachedBody_.Get();
  return GetGameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::SetAttachedRigidbody(Rigidbody2D* body) {
  attachedBody_ = body;
  // Set for a null body too, so "no body" is also a final answer and stops the search.
  bodyResolved_ = true;
}

bool Collider2D::IsSimulated() const {
  return system_ && slot_ != kNoSlot && IsActiveAndEnabled() && system_->IsColliderSimulated(slot_);
}

void Collider2D::OnEnable() {
  if (!system_) system_ = GetWorld().GetSystem<PhysicsSystem>();
  if (!system_) {
    // Logged once per collider, however often it is enabled again.
    if (!warnedNoSystem_) LogError("{0} has a {1} but the world has no PhysicsSystem", GetGameObject().Name(), TypeName());
    warnedNoSystem_ = true;
    return;
  }
  system_->EnableCollider(*this);
}

void Collider2D::OnDisable() {
  if (system_) system_->DisableCollider(*this);
}

void Collider2D::OnDestroy() {
  if (system_) system_->ReleaseCollider(*this);
}

}  // namespace pigmenta
