#pragma once
// OnOffButton: the look of one switch of the settings panel; exactly one of its two state
// objects is shown. The button beside it does the switching.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class OnOffButton final : public Component {
  PG_COMPONENT(OnOffButton)
 public:
  Ref<GameObject> OnStateGo;
  Ref<GameObject> OffStateGo;
  bool IsOn = true;

  void SetOn(bool isOn);
};

}  // namespace pigmenta
