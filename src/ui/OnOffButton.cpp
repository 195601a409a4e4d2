/*
 * Stores the switch state and shows the state object that matches it, hiding the other; an unset
 * object is skipped.
 */
#include "ui/OnOffButton.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

PG_REFLECT(OnOffButton, PG_FIELD(OnStateGo), PG_FIELD(OffStateGo), PG_FIELD(IsOn))
PG_EXPORT_COMPONENT(OnOffButton)

void OnOffButton::SetOn(bool isOn) {
  IsOn = isOn;
  if (GameObject* on = OnStateGo.Get()) on->SetActive(isOn);
  if (GameObject* off = OffStateGo.Get()) off->SetActive(!isOn);
}

}  // namespace pigmenta
