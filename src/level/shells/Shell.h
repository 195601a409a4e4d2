#pragma once
// Shell: a pooled projectile with a 2D body. Loaded on the catapult, launched with a direction
// and a speed fraction, it flies at a constant speed while bouncing off the level's solids,
// and ends by exploding when its lifetime runs out (or at a kind's impact), or by vanishing
// in a shell-destroy area. Exploding plays an end effect and takes a damage area from the
// pool at the shell's position.
//
// The kinds override the virtual operations; a template that names "Shell" flies with the
// base behaviour. Per-kind values come from the shell settings (`ShellInfo.Vals`): 0 speed at
// full pull (world units per second), 1 spin (degrees per second), 2 damage radius.
//
// Lifecycle: enabled (also when taken from the pool) -> settings looked up, scale restored,
// OnBeginPlay; disabled (how the pool takes it back) or destroyed -> OnEndPlay, which raises
// OnShellDestroyEvent. Main thread only; contacts arrive after the physics step.
#include <optional>
#include <string>
#include <string_view>
#include "config/SettingsRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "level/shells/ShellTrail.h"

namespace pigmenta {

class Shell : public Component {
  PG_COMPONENT(Shell)

 public:
  /// Speed at full pull when the settings give fewer than 2 values, world units per second.
  static constexpr float kDefaultSpeed = 20.0f;
  /// Lifetime when the general settings give none, seconds.
  static constexpr float kDefaultLifetime = 10.0f;
  /// Seconds between two checks of the straightening routine.
  static constexpr float kStraightenPeriod = 3.0f;

  /// Raised with the shell itself when its play ends (returned to the pool or destroyed).
  Event<Shell*> OnShellDestroyEvent;
  /// Pool tag and settings key, set in the template ("Shell_Bomb").
  std::string UID;
  /// Its settings, looked up when first enabled; empty when none was found.
  std::optional<ShellInfo> SInfo;
  Ref<Rigidbody2D> RBody;
  Ref<ShellTrail> Trail;
  /// The template's scale; -1 until first read from the local x scale.
  float ScaleCoeff = -1.0f;
  /// The speed the shell keeps, world units per second; 0 while not flying.
  float ScalarVelocity = 0.0f;
  /// Spin while flying, degrees per second about z.
  float AngularVelocity = 0.0f;
  RoutineHandle LifetimeCR;

  /// Pool tag of the damage area spawned on explosion ("GO_Damage").
  virtual std::string_view OnEndPlaySpawnItTag() const;
  /// Pool tag of the explosion effect ("VFX_ColdExplosion").
  virtual std::string_view OnEndPlayVFXTag() const;
  /// Starts flying along the unit vector `Direction` at `SpeedPercent` (0..1) of full speed.
  virtual void Launch(Vec2 Direction, float SpeedPercent);
  /// Appears (from scale 0 to ScaleCoeff, 0.4 s, out-back) or disappears (to 0, 0.8 s, in-back).
  virtual void SetAppearAnimation(bool appear);
  virtual void OnBeginPlay();
  virtual void HandleCollision2D(const CollisionReport& collision);
  virtual void HandleTrigger2D(const TriggerReport& collision);
  /// Called when the shell is loaded on the catapult.
  virtual void OnCharge() {}
  /// After every frame: keeps the speed and the spin.
  virtual void OnLateUpdateRoutine();
  virtual void OnEndPlay();

  /// Plays the explosion effect, then spawns the damage area (radius from value 2, one-time).
  void Damage();
  /// Sets the body's velocity and keeps its length as ScalarVelocity; nothing without a body.
  void SetVelocity(Vec2 NewVelocity);
  /// Restarts the lifetime countdown: explodes and returns to the pool after `Seconds`.
  void SetLifetime(float Seconds);
  /// World position (x, y, z).
  void SetPosition(Vec3 NewPosition);
  /// The template's scale (read once from the local x scale).
  float GetScaleCoeff();
  /// The settings value at `index`, when the list holds at least `minCount` values.
  std::optional<float> Value(size_t index, size_t minCount) const;

  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter2D(const TriggerReport& report) override;
  void OnCollisionEnter2D(const CollisionReport& report) override;

 protected:
  /// The base begin-play step: trail off, spin from value 1.
  void BaseBeginPlay();
  /// The base end-of-play step: routines stopped, event raised, speed 0, trail off.
  void BaseEndPlay();
  /// The base contact effect: a "VFX_Contact" at the first contact point.
  void ContactEffect(const ContactPoints2D& contact);
  /// The explosion effect and the damage area at the shell's place, without returning it.
  void SpawnEndPlayObjects();
  /// The impact of the kinds that burst on the picture (bomb, steel ball, a fan's balls): a
  /// contact with an object on the piece layer explodes the shell (Damage()) and returns it
  /// to its pool, once however many pieces report in the same step; `exploded` is the kind's
  /// own guard, cleared at its begin play. Any other solid contact plays the base contact
  /// effect (`contact` is null for a trigger report). Returns whether the contact was a piece.
  bool ExplodeOnPieceContact(const GameObject* other, const ContactPoints2D* contact, bool& exploded);
  void SetTrail(bool on);

 private:
  Routine CheckRigidBodyVelocityValues();
  Routine LifetimeRoutine(float seconds);
  float LaunchLifetime() const;
};

PG_REFLECT(Shell, PG_FIELD(UID), PG_FIELD(RBody), PG_FIELD(Trail), PG_FIELD(ScaleCoeff), PG_FIELD(ScalarVelocity),
           PG_FIELD(AngularVelocity))

}  // namespace pigmenta
