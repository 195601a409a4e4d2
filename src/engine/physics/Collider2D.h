#pragma once
// Collider2D: the base of the 2D colliders (CircleCollider2D, BoxCollider2D,
// PolygonCollider2D). A collider takes part in physics while it is enabled and its object is
// active; disabling it takes it out of the world at once, and it reports nothing more
// (reports already queued for the current step are still delivered, see PhysicsSystem.h).
//
// A collider moves with the Rigidbody2D on its object or on the nearest ancestor; without
// one it is static, on the world's shared static body. It follows its transform's position,
// turn about z and scale; a collider scaled to 0 has no shape and rejoins the world as it
// grows.
//
// The fields are plain data so templates can set them by name before the collider is
// first enabled. After that, change them through the setters (or call Refresh() after
// writing them directly); the change takes effect at the next physics step.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class PhysicsSystem;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  static constexpr uint32_t kNoSlot = ~0u;

  /// A trigger reports overlaps (TriggerReport) and never pushes or stops anything.
  bool IsTrigger = false;
  /// Shift of the outline in the object's local space, in metres before the object's scale.
  Vec2 Offset{0.0f};
  /// Physics material restitution: 0 stops dead, 1 bounces back at full speed (a pair
  /// bounces with the larger of its two values).
  float Bounciness = 0.0f;
  /// Physics material friction, 0 or more (a pair uses the geometric mean of its two).
  float Friction = 0.4f;

  void SetIsTrigger(bool isTrigger);
  void SetOffset(Vec2 offset);
  /// Negative or non-finite values log an error and are ignored.
  void SetBounciness(float bounciness);
  void SetFriction(float friction);
  /// Takes fields that were written directly into account at the next physics step.
  void Refresh();

  /// The body this collider moves with, or null when it is static. Before the collider's
  /// first physics step this is looked up from the hierarchy.
  Rigidbody2D* AttachedRigidbody() const;

  /// The component that stands for this collider to whatever meets it (a piece of a picture
  /// for its trigger): a handler of a report finds it here without searching the other
  /// object's components. Null unless set, and once that component is gone.
  Component* Owner() const { return owner_.Get(); }
  void SetOwner(Component* owner) { owner_ = owner; }
  /// True while the collider is in the physics world: enabled, active, seen by a physics
  /// step since then, and with a shape of some area.
  bool IsSimulated() const;

  /// Appends this collider's convex shapes, mapped by `frame`; nothing while it has no area.
  virtual void BuildShapes(const ShapeFrame& frame, std::vector<ColliderShape>& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by PhysicsSystem; not for other callers.
  uint32_t PhysicsSlot() const { return slot_; }
  void SetPhysicsSlot(uint32_t slot) { slot_ = slot; }
  void SetAttachedRigidbody(Rigidbody2D* body);

 protected:
  Collider2D() = default;
  /// Subclasses call this when their outline changed.
  void MarkShapeChanged();

 private:
  PhysicsSystem* system_ = nullptr;
  uint32_t slot_ = kNoSlot;
  Ref<Rigidbody2D> attachedBody_;
  Ref<Component> owner_;
  bool bodyResolved_ = false;
  bool warnedNoSystem_ = false;
};

}  // namespace pigmenta
