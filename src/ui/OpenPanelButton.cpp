/*
 * Runs a stored UIManager operation on each tap, from Start until OnDestroy.
 */
#include "ui/OpenPanelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

void OpenPanelButton::Start() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  // The operation is copied into the handler; the panel manager is looked up per tap.
  click_ = button->OnClick.Connect([show = show_] {
    if (UIManager* ui = GameUI()) (ui->*show)();
  });
}

void OpenPanelButton::OnDestroy() { click_.Disconnect(); }

}  // namespace pigmenta
