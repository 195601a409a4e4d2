#pragma once
// ShellDestroyTrigger: a trigger area (below the catapult, outside the level) where a shell
// that enters is returned to its pool at once, without exploding. Its destroy event still
// fires, so the catapult stops counting it.
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ShellDestroyTrigger final : public Component {
  PG_COMPONENT(ShellDestroyTrigger)

 public:
  void OnTriggerEnter2D(const TriggerReport& report) override;
};

PG_REGISTER_COMPONENT(ShellDestroyTrigger)

}  // namespace pigmenta
