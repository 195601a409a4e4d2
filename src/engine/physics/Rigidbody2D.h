#pragma once
// Rigidbody2D: puts its object, and every collider on it or below it (down to a nested
// body), into Box2D as one body.
//  - Dynamic bodies fall with gravity, are pushed by contacts, and move their transform:
//    after each physics step the transform takes the body's position and turn about z.
//  - Kinematic bodies move only by their velocity (nothing pushes them) and move their
//    transform the same way.
//  - Static bodies never move by themselves.
// Moving the transform from game code moves the body at the next step (a teleport that keeps
// the velocity). A disabled body, or one on an inactive object, takes its colliders out of
// the world.
//
// The fields are plain data so templates can set them by name before the body is first
// enabled; afterwards change them through the setters (or call Refresh() after writing them
// directly). `Velocity` and `AngularVelocity` are read back from Box2D after every step.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/reflect/Reflect.h"

class b2Body;

namespace pigmenta {

class PhysicsSystem;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
  PG_COMPONENT(Rigidbody2D)
 public:
  static constexpr uint32_t kNoSlot = ~0u;

  RigidbodyType2D BodyType = RigidbodyType2D::Dynamic;
  /// World velocity, metres per second.
  Vec2 Velocity{0.0f};
  /// Counter-clockwise turn rate, degrees per second.
  float AngularVelocity = 0.0f;
  /// Multiplies the world's gravity for this body (0 floats).
  float GravityScale = 1.0f;
  /// Continuous collision against other moving bodies, for fast small projectiles.
  bool IsBullet = false;

  void SetBodyType(RigidbodyType2D type);
  /// Non-finite values log an error and are ignored (as in every setter below).
  void SetVelocity(Vec2 velocity);
  void SetAngularVelocity(float degreesPerSecond);
  void SetGravityScale(float scale);
  void SetIsBullet(bool isBullet);
  /// Pushes every field to Box2D (after writing fields directly).
  void Refresh();

  /// True while the body is in the physics world.
  bool IsSimulated() const;
  /// The body's world position: Box2D's while simulated, otherwise the transform's x, y.
  Vec2 Position() const;
  /// The Box2D body while simulated, else null. Owned by the PhysicsSystem: never destroy it,
  /// and never keep it past the next time this component is disabled.
  b2Body* Box2DBody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by PhysicsSystem; not for other callers.
  uint32_t PhysicsSlot() const { return slot_; }
  void SetPhysicsSlot(uint32_t slot) { slot_ = slot; }

 private:
  bool CheckFinite(const char* field, float value) const;
  void Push();

  PhysicsSystem* system_ = nullptr;
  uint32_t slot_ = kNoSlot;
  bool warnedNoSystem_ = false;
};

PG_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)
PG_REFLECT(Rigidbody2D, PG_FIELD(BodyType), PG_FIELD(GravityScale), PG_FIELD(IsBullet))

}  // namespace pigmenta
