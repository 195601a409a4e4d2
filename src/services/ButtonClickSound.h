#pragma once
// ButtonClickSound: makes the button on its scene object click audibly (UI_CLICK, a random
// variant) through the game root's sound manager; silent when there is none.

#include "engine/core/Event.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace pigmenta {

class ButtonClickSound final : public Component {
  PG_COMPONENT(ButtonClickSound)

 public:
  /// The button on the same scene object, taken before the first frame.
  Ref<::pigmenta::Button> Button;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnClickE();

  Connection clickConnection_;
};

PG_REFLECT(ButtonClickSound, PG_FIELD(Button))

}  // namespace pigmenta
