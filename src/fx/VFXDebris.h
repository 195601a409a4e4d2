#pragma once
// VFXDebris: the coloured debris of a hit, on the templates "VFXDebrisExplosion" and
// "VFXDebrisCannon". A damage area hands it the colours of the pieces it broke and how
// many there were; the effect turns to face the camera (or lies flat), every particle
// takes a random colour from those pieces' colours, and one burst of as many particles as
// pieces (clamped) flies.
//
// Recolouring reuses the effect's storage, so a pooled effect allocates nothing per hit
// once it has been used with as many colours.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class VFXDebris final : public Component {
  PG_COMPONENT(VFXDebris)
 public:
  /// The effect to colour and fire; without it Activate only turns the object.
  Ref<ParticleSystem> PS;
  /// Fewest particles of a burst.
  int32_t MinBurst = 1;
  /// Most particles of a burst.
  int32_t MaxBurst = 50;
  /// Face the main camera instead of lying flat (Euler -90, 0, 0).
  bool bRotateTowardTheCamera = false;
  /// Replace every colour at an even index (0, 2, ...) by its complement at full value.
  bool bUseComplimetaryColors = false;

  /// Orients the effect, then SetupParticleSystem. Call right after the effect was taken
  /// from its pool (its burst fires at its first update).
  void Activate(std::span<const Color> colors, int32_t polygons);
  /// Colours the particles from `colors` (nothing changes for an empty list) and sets
  /// burst 0 to clamp(polygons, MinBurst, MaxBurst) particles at time 0.
  void SetupParticleSystem(std::span<const Color> colors, int32_t polygons);

 private:
  std::vector<GradientColorKey> colorKeys_;
};

PG_REFLECT(VFXDebris, PG_FIELD(PS), PG_FIELD(MinBurst), PG_FIELD(MaxBurst), PG_FIELD(bRotateTowardTheCamera),
           PG_FIELD(bUseComplimetaryColors))

}  // namespace pigmenta
