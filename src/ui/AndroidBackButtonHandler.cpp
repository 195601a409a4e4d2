#include "ui/AndroidBackButtonHandler.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AndroidBackButtonHandler, PG_FIELD(UIManager))

void AndroidBackButtonHandler::Update() {
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (!input || !input->BackPressedThisFrame()) return;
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
