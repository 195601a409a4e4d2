#pragma once
// VFXDestroyAfterPlay: gives a pooled particle effect back to its pool once it has played,
// so effects taken for a hit never pile up. The time counted is the main effect's
// StartDelay plus its Duration, from the moment the object is enabled; an effect template
// sets Duration long enough for its last particle to fade.

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class VFXDestroyAfterPlay final : public Component {
  PG_COMPONENT(VFXDestroyAfterPlay)
 public:
  /// Only deactivate the object instead of giving it back (an effect that is not pooled).
  bool bJustDisable = false;
  /// The effect whose duration counts; nothing is scheduled without it.
  Ref<ParticleSystem> MainPS;

  void OnEnable() override;
  /// Deactivates the object (bJustDisable) or gives it back (CustomDestroy).
  void DestroyAfterPB();

 private:
  Routine DestroyAfter(float seconds);
};

PG_REFLECT(VFXDestroyAfterPlay, PG_FIELD(bJustDisable), PG_FIELD(MainPS))

}  // namespace pigmenta
