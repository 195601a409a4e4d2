/*
 * Steps particles through time, bounces them off planes and turns them into quads. Simulate works
 * in a fixed order: it clears the last step's events, ages and moves the particles already alive,
 * lets Advance emit new ones, and raises the collision events last. Newborn particles therefore
 * first move in the following step. Advance turns elapsed time into Emit calls, from the rate and
 * from bursts, and Emit respects MaxParticles before Spawn draws each particle's values. Particles
 * are stored in the space chosen by Space, while collisions are worked out in world space.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

Vec3 RandomUnitVector(Random& random) {
  // Uniform on the sphere: z uniform in [-1, 1], longitude uniform.
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 2.0f * kPi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vec2 RandomInDisc(Random& random) {
  // The square root spreads points evenly over the area: a quarter of the disc lies within half
  // its radius, and a draw of 0.25 gives r = 0.5.
  const float r = std::sqrt(random.Value());
  const float angle = random.Range(0.0f, 2.0f * kPi);
  return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace

// Equal ends use up no random number, and swapped ends still work: Min 3 and Max 1 draw from 1 to
// 3.
float FloatRange::Draw(Random& random) const { return Min == Max ? Min : random.Range(std::min(Min, Max), std::max(Min, Max)); }

void ParticleSystem::OnRendererEnable() {
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnRendererDisable() { Stop(true); }

// Resets the clock, the delay and the carried fraction, but leaves particles that are still alive
// from an earlier run.
void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0.0f;
  delayLeft_ = std::max(StartDelay, 0.0f);
  emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Update() { Simulate(static_cast<float>(GetWorld().Time().DeltaTime())); }

void ParticleSystem::Simulate(float seconds) {
  events_.clear();
  if (seconds <= 0.0f) return;
  const Mat4& toWorld = GetTransform().LocalToWorld();
  const Mat4 toLocal = glm::inverse(toWorld);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remaining -= seconds;
    if (p.remaining > 0.0f) Move(p, seconds, toWorld, toLocal);
    // Tested again because a collision in Move can use up the remaining lifetime.
    if (p.remaining <= 0.0f) {
      // The last particle fills the gap, so removal is cheap but order is not kept. The index
      // stays put, because the particle moved here has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    ++i;
  }
  if (emitting_) Advance(seconds);
  Report();
}

void ParticleSystem::Advance(float seconds) {
  if (delayLeft_ > 0.0f) {
    // Only the time left after the delay emits: with 0.3 s of delay and a 0.5 s step, 0.2 s go on
    // to emission.
    const float used = std::min(delayLeft_, seconds);
    delayLeft_ -= used;
    seconds -= used;
    if (seconds <= 0.0f) return;
  }
  const float duration = std::max(Duration, 1e-3f);
  // The fraction of a particle carries over between steps. At 10 per second and 0.016 s steps,
  // each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
  emitCarry_ += RateOverTime * seconds;
  const int fromRate = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(fromRate);
  Emit(fromRate);
  float from = cycleTime_;
  float to = cycleTime_ + seconds;
  // Each pass covers one cycle's share of the step. With a duration of 5, going from 4.9 by 0.3
  // fires [4.9, 5), wraps, then fires [0, 0.2) and leaves the clock at 0.2. The floor on duration
  // guarantees that the loop ends.
  while (true) {
    FireBursts(from, std::min(to, duration));
    if (to < duration) break;
    if (!Looping) {
      emitting_ = false;
      to = duration;
      break;
    }
    from = 0.0f;
    to -= duration;
  }
  cycleTime_ = to;
}

void ParticleSystem::FireBursts(float from, float to) {
  for (const ParticleBurst& burst : Bursts) {
    // Half-open [from, to), so a burst at 0 fires on the first step and never twice.
    if (burst.Time >= from && burst.Time < to) Emit(burst.Count);
  }
}

void ParticleSystem::Emit(int count) {
  // Room turns negative if MaxParticles is lowered below the live count; the loop then emits
  // nothing, as it does for a negative count.
  const int room = std::max(MaxParticles, 0) - static_cast<int>(particles_.size());
  for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Spawn() {
  Random& random = GetWorld().Rng();
  Vec3 position(0.0f);
  Vec3 direction(0.0f, 0.0f, 1.0f);
  switch (EmitterShape.Shape) {
    case ParticleShape::Point:
      direction = RandomUnitVector(random);
      break;
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere:
      direction = RandomUnitVector(random);
      if (EmitterShape.Shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root fills the volume evenly: an eighth of a sphere lies within half its radius,
      // and a draw of 0.125 gives 0.5.
      position = direction * EmitterShape.Radius * std::cbrt(random.Value());
      break;
    case ParticleShape::Circle: {
      const Vec2 d = RandomInDisc(random);
      position = Vec3(d * EmitterShape.Radius, 0.0f);
      direction = SafeNormalize(Vec3(d, 0.0f));
      if (direction == Vec3(0.0f)) direction = {1.0f, 0.0f, 0.0f};
      break;
    }
    case ParticleShape::Cone: {
      const Vec2 d = RandomInDisc(random);
      position = Vec3(d * EmitterShape.Radius, 0.0f);
      // Particles at the rim spread by the full angle, those at the centre fly straight.
      const float spread = std::tan(std::clamp(EmitterShape.Angle, 0.0f, 89.0f) * kDeg2Rad);
      direction = SafeNormalize(Vec3(d * spread, 1.0f));
      break;
    }
  }
  Particle p;
  p.velocity = direction * StartSpeed.Draw(random);
  p.position = position;
  if (Space == SimulationSpace::World) {
    const Transform& t = GetTransform();
    p.position = t.TransformPoint(position);
    // Only the rotation is applied, so the object's scale does not change the speed drawn.
    p.velocity = t.Rotation() * p.velocity;
  }
  // The floor keeps lifetime above zero, as AppendGeometry divides by it.
  p.lifetime = p.remaining = std::max(StartLifetime.Draw(random), 1e-3f);
  p.size = StartSize.Draw(random);
  p.rotation = StartRotation.Draw(random);
  p.angularVelocity = AngularVelocity.Draw(random);
  p.color = StartColor.Draw(random);
  particles_.push_back(p);
}

void ParticleSystem::Move(Particle& p, float seconds, const Mat4& toWorld, const Mat4& toLocal) {
  Vec3 gravity(0.0f, -kGravity * GravityModifier, 0.0f);
  // A w of 0 turns and scales the vector without adding the object's position.
  if (Space == SimulationSpace::Local) gravity = Vec3(toLocal * Vec4(gravity, 0.0f));
  p.velocity += gravity * seconds;
  const Vec3 from = p.position;
  p.position += p.velocity * seconds;
  p.rotation += p.angularVelocity * seconds;
  if (!Collision.Enabled || Collision.Planes.empty()) return;
  if (Space == SimulationSpace::World) {
    Collide(p, from, p.position);
    return;
  }
  // Collisions are found in world space; a local particle goes there and back.
  Vec3 worldTo(toWorld * Vec4(p.position, 1.0f));
  Particle world = p;
  world.velocity = Vec3(toWorld * Vec4(p.velocity, 0.0f));
  // Only what Collide may change is copied back. Without a hit the particle keeps its local values
  // and avoids a needless round trip.
  if (Collide(world, Vec3(toWorld * Vec4(from, 1.0f)), worldTo)) {
    p.position = Vec3(toLocal * Vec4(worldTo, 1.0f));
    p.velocity = Vec3(toLocal * Vec4(world.velocity, 0.0f));
    p.remaining = world.remaining;
  }
}

bool ParticleSystem::Collide(Particle& p, Vec3 fromWorld, Vec3& toWorld) {
  const float radius = std::max(p.size * 0.5f * Collision.RadiusScale, 0.0f);
  for (const Ref<GameObject>& planeRef : Collision.Planes) {
    GameObject* plane = planeRef.Get();
    if (!plane || !plane->ActiveInHierarchy()) continue;
    const Vec3 normal = SafeNormalize(plane->GetTransform().Up());
    if (normal == Vec3(0.0f)) continue;
    const Vec3 point = plane->GetTransform().Position();
    const float d0 = glm::dot(fromWorld - point, normal) - radius;
    const float d1 = glm::dot(toWorld - point, normal) - radius;
    if (d0 < 0.0f || d1 >= 0.0f) continue;  // only crossing onto the plane from its front side
    // The checks above ensure d0 >= 0 and d1 < 0, so the divisor is positive. With radius 0.5,
    // falling from height 2 to 0 gives d0 = 1.5, d1 = -0.5 and f = 0.75, which puts the centre at
    // height 0.5.
    const float f = d0 / (d0 - d1);
    const Vec3 centre = fromWorld + (toWorld - fromWorld) * f;
    events_.push_back({centre - normal * radius, normal, p.velocity, plane});
    const Vec3 into = normal * glm::dot(p.velocity, normal);
    // With normal +y, Dampen 0.5 and Bounce 0.5, a velocity of (3, -4, 0) becomes (1.5, 2, 0).
    p.velocity = (p.velocity - into) * (1.0f - Collision.Dampen) - into * Collision.Bounce;
    // The particle ends the step at the contact; it leaves with its new velocity next step.
    toWorld = centre;
    p.remaining -= Collision.LifetimeLoss * p.lifetime;
    return true;
  }
  return false;
}

void ParticleSystem::Report() {
  if (events_.empty()) return;
  // A copy: handlers may play, stop or simulate this system again.
  const std::vector<ParticleCollisionEvent> events = events_;
  for (const ParticleCollisionEvent& e : events) Collided.Raise(e);
  // Each object is listed once, in order of its first hit, however many particles struck it.
  std::vector<GameObject*> objects;
  for (const ParticleCollisionEvent& e : events) {
    if (std::find(objects.begin(), objects.end(), e.Other) == objects.end()) objects.push_back(e.Other);
  }
  for (GameObject* object : objects) CollidedWith.Raise(*object);
}

int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  int count = 0;
  for (const ParticleCollisionEvent& e : events_) {
    if (e.Other != &other) continue;
    out.push_back(e);
    ++count;
  }
  return count;
}

void ParticleSystem::AppendGeometry(const RenderView& view, DynamicGeometry& out) {
  if (particles_.empty()) return;
  const Mat4& toWorld = GetTransform().LocalToWorld();
  const bool local = Space == SimulationSpace::Local;
  for (const Particle& p : particles_) {
    // Runs from 0 at birth towards 1: a lifetime of 5 with 2 left gives 0.6.
    const float age = 1.0f - p.remaining / p.lifetime;
    const float half = 0.5f * p.size * SizeOverLifetime.Evaluate(age);
    if (half <= 0.0f) continue;
    const Color tint = ColorOverLifetime.Evaluate(age);
    const Color32 color = Color32::From({p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a});
    const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
    const float c = std::cos(p.rotation * kDeg2Rad);
    const float s = std::sin(p.rotation * kDeg2Rad);
    const Vec3 right = (view.right * c + view.up * s) * half;
    const Vec3 up = (view.up * c - view.right * s) * half;
    Vertex v[4];
    const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // clockwise on screen
    for (int k = 0; k < 4; ++k) {
      v[k].position = centre + right * corners[k].x + up * corners[k].y;
      v[k].color = color;
      v[k].uv0 = (corners[k] + Vec2(1.0f)) * 0.5f;
    }
    out.AddQuad(v[0], v[1], v[2], v[3]);
  }
}

}  // namespace pigmenta
