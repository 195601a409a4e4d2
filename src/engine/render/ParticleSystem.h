#pragma once
// ParticleSystem: a CPU particle effect that simulates in Update and draws each particle as
// a camera-facing quad with its material ("Default-Particle" when none).
//
// A system plays for Duration seconds (again and again when Looping): it emits
// RateOverTime particles per second and its Bursts at their times in each cycle. Each
// particle draws its lifetime, speed, size, rotation and colour when it is born, falls
// with GravityModifier x 9.81 m/s^2, scales by SizeOverLifetime and tints by
// ColorOverLifetime (both over 0..1 of its life). With Collision enabled, particles
// bounce off the collision planes; every collision is reported after the step by
// `Collided` (one call per collision, with the world intersection point) and by
// `CollidedWith` (one call per plane object hit in the step), and the step's events stay
// readable through GetCollisionEvents until the next step.
//
// Enabling the component plays it from the start when PlayOnAwake is set; disabling it
// stops it and drops its particles (a pooled effect starts afresh). Random draws come from
// the World's seeded source.

#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/Renderer.h"

namespace pigmenta {

class ParticleSystem final : public Renderer {
  PG_COMPONENT(ParticleSystem)

 public:
  static constexpr float kGravity = 9.81f;

  ParticleSystem() : Renderer(RendererKind::Particles) {}

  // Main.
  float Duration = 5.0f;
  bool Looping = true;
  bool PlayOnAwake = true;
  float StartDelay = 0.0f;
  FloatRange StartLifetime{5.0f, 5.0f};
  FloatRange StartSpeed{5.0f, 5.0f};
  FloatRange StartSize{1.0f, 1.0f};
  FloatRange StartRotation{0.0f, 0.0f};    // degrees
  FloatRange AngularVelocity{0.0f, 0.0f};  // degrees per second
  MinMaxGradient StartColor;
  float GravityModifier = 0.0f;
  SimulationSpace Space = SimulationSpace::Local;
  int MaxParticles = 1000;
  // Emission.
  float RateOverTime = 10.0f;
  std::vector<ParticleBurst> Bursts;
  // Shape.
  ParticleEmitterShape EmitterShape;
  // Over the particle's life (0 born .. 1 dying).
  Curve SizeOverLifetime;
  Gradient ColorOverLifetime;
  // Collision.
  ParticleCollisionModule Collision;

  Event<const ParticleCollisionEvent&> Collided;
  Event<GameObject&> CollidedWith;

  /// Starts from the beginning of the cycle (nothing happens while already emitting).
  void Play();
  /// Stops emitting; the particles alive run out unless `clear` drops them at once.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Emits `count` particles now (up to MaxParticles), whether playing or not.
  void Emit(int count);
  /// Advances the simulation by `seconds` (Update does this with the frame's step).
  void Simulate(float seconds);

  bool IsEmitting() const { return emitting_; }
  /// Emitting, or particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle (after the start delay).
  float PlaybackTime() const { return cycleTime_; }
  /// The events of `other` in the last step, appended to `out`; returns how many.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
  const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return events_; }

  void Update() override;
  void AppendGeometry(const RenderView& view, DynamicGeometry& out) override;

 protected:
  void OnRendererEnable() override;
  void OnRendererDisable() override;

 private:
  struct Particle {
    Vec3 position{0.0f};  // in the simulation space
    Vec3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    float lifetime = 1.0f;
    float remaining = 1.0f;
  };

  void Advance(float seconds);
  void FireBursts(float from, float to);
  void Spawn();
  void Move(Particle& particle, float seconds, const Mat4& toWorld, const Mat4& toLocal);
  bool Collide(Particle& particle, Vec3 fromWorld, Vec3& toWorld);
  void Report();

  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> events_;
  float cycleTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool emitting_ = false;
};

}  // namespace pigmenta
