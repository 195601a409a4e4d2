#pragma once
// The settings records of a ParticleSystem, grouped as its modules: emission bursts, the
// emitter's shape, collision with planes, and the collision report.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace pigmenta {

class GameObject;
class Random;

/// A value drawn uniformly from [Min, Max] for each particle (Min == Max: fixed).
struct FloatRange {
  float Min = 0.0f;
  float Max = 0.0f;
  float Draw(Random& random) const;
};

/// `Count` particles at `Time` seconds into each cycle of the system's duration.
struct ParticleBurst {
  float Time = 0.0f;
  int Count = 10;
};

/// Where particles start and which way they fly, in the system's own space.
enum class ParticleShape {
  Point,       // at the origin, in random directions
  Sphere,      // inside a sphere of Radius, flying outward
  Hemisphere,  // the half of that sphere with z >= 0
  Circle,      // inside a disc of Radius in the xy plane, flying outward in it
  Cone,        // from a disc of Radius in the xy plane, along +z, spread by Angle (degrees)
};

struct ParticleEmitterShape {
  ParticleShape Shape = ParticleShape::Cone;
  float Radius = 1.0f;
  float Angle = 25.0f;
};

enum class SimulationSpace {
  Local,  // particles move with the system's object
  World,  // particles stay where they were emitted when the object moves
};

/// Infinite planes that particles bounce off: each object's position is a point of its plane
/// and its up (+y) the side particles are kept on.
struct ParticleCollisionModule {
  bool Enabled = false;
  std::vector<Ref<GameObject>> Planes;
  float Dampen = 0.0f;        // fraction of the speed along the plane lost per collision
  float Bounce = 1.0f;        // fraction of the speed into the plane kept, reversed
  float LifetimeLoss = 0.0f;  // fraction of its start lifetime a particle loses per collision
  float RadiusScale = 1.0f;   // collision radius as a fraction of half the particle's size
};

/// One particle meeting one plane.
struct ParticleCollisionEvent {
  Vec3 Intersection{0.0f};  // world point on the plane where the particle touched it
  Vec3 Normal{0.0f};        // the plane's normal (world)
  Vec3 Velocity{0.0f};      // world velocity just before the collision
  GameObject* Other = nullptr;  // the plane's object
};

}  // namespace pigmenta
