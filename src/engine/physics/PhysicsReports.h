#pragma once
// The reports physics hands to components after each step (Component::OnTriggerEnter2D,
// Component::OnCollisionEnter2D). One report describes one pair from one side: "this"
// collider is the receiver's, "other" is the one it met.
//
// Delivery rules (PhysicsSystem.h has the whole list): reports are queued during the Box2D
// step and delivered after it, to every component of the collider's object and of its
// body's object. A pair involving a trigger gives both sides a TriggerReport and never a
// CollisionReport. The pointers are valid for the duration of the call only; keep a Ref to
// hold on to anything.

#include <array>
#include <span>

#include "engine/core/Math.h"

namespace pigmenta {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// Box2D's manifold holds at most two points.
inline constexpr int kMaxContactPoints = 2;

/// Where two colliders touch, in world space (metres).
struct ContactPoints2D {
  std::array<Vec2, kMaxContactPoints> points{};
  int count = 0;
  /// Unit normal pointing from the other collider towards this one (zero when unknown).
  Vec2 normal{0.0f};

  std::span<const Vec2> Points() const { return {points.data(), static_cast<size_t>(count)}; }
};

/// A collider began to overlap a trigger, or a trigger began to overlap a collider.
struct TriggerReport {
  Collider2D* collider = nullptr;        // the receiver's collider
  Collider2D* otherCollider = nullptr;   // the collider it met (never null)
  GameObject* otherObject = nullptr;     // the other collider's object (never null)
  Rigidbody2D* otherRigidbody = nullptr; // the other collider's body, or null for a static one
  ContactPoints2D contact;               // an estimate: triggers have no solver contact
};

/// Two solid colliders began to touch.
struct CollisionReport {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  GameObject* otherObject = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  ContactPoints2D contact;
  /// Velocity of the other collider relative to this one at the first contact point, before
  /// the step resolved the impact (m/s).
  Vec2 relativeVelocity{0.0f};
};

}  // namespace pigmenta
