#include "ui/AndroidBackButtonHandler.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "services/Ads.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AndroidBackButtonHandler, PG_FIELD(UIManager))
PG_EXPORT_COMPONENT(AndroidBackButtonHandler)

void AndroidBackButtonHandler::Update() {
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (!input || !input->BackPressedThisFrame()) return;
  // A video on screen takes the back key itself (it closes the video, not a panel beneath).
  if (const Ads* ads = GetWorld().Services().Get<Ads>(); ads && ads->AdNetwork && ads->AdNetwork->IsShowing()) return;
  if (!UIManager) UIManager = GetWorld().Services().Get<::pigmenta::UIManager>();
  ::pigmenta::UIManager* manager = UIManager.Get();
  if (!manager) return;
  if (manager->IsSomePanelOpened()) {
    manager->CloseTopPanel();
  } else {
    manager->ShowExitPanel();
  }
}

}  // namespace pigmenta
