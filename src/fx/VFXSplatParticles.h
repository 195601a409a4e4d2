#pragma once
// VFXSplatParticles: turns debris particles that land on a splat plane into paint splats in
// the broken pieces' colours. On the debris templates: an explosion's debris lands on the
// children of the scene object "SplatCollisionPlanes", a direct hit's (bCannon) on
// "VFXSplatPlaneCannon"; the template's own planes win when it names any.
//
// Each collision report (one per plane hit in a physics step) makes at most
// MaxSplatsPerPlane splats, so a dense burst leaves a few drops, not a puddle. A splat's
// colour is a random key of the upper gradient of the effect's start colour, where VFXDebris
// puts the colours of the pieces it broke.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleModules.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class VFXSplatParticles final : public Component {
  PG_COMPONENT(VFXSplatParticles)
 public:
  /// The effect whose particles splat.
  Ref<ParticleSystem> PS;
  /// Most splats per collision report.
  int32_t MaxSplatsPerPlane = 2;
  /// The effect belongs to a direct hit (not to an explosion).
  bool bCannon = false;
  /// Reused buffer of one report's events.
  std::vector<ParticleCollisionEvent> CollisionEvents;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Takes a splat from its pool at `Position` and starts it in one of the pieces' colours.
  void SpawnSplat(Vec3 Position);

 private:
  void SetupPlanes(ParticleSystem& ps);
  void OnParticleCollisionE(GameObject& other);
  void Unsubscribe();

  Connection collisionConnection_;
};

PG_REFLECT(VFXSplatParticles, PG_FIELD(PS), PG_FIELD(MaxSplatsPerPlane), PG_FIELD(bCannon))

}  // namespace pigmenta
