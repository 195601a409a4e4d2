/*
 * Binds the click in Start and looks the panel manager up again at each tap, so the button may
 * start before that manager exists; a tap without one does nothing.
 */
#include "ui/AchievementsButton.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(AchievementsButton, PG_FIELD(Button))
PG_EXPORT_COMPONENT(AchievementsButton)

void AchievementsButton::Start() {
  if (!Button) Button = GetGameObject().GetComponent<::pigmenta::Button>();
  if (::pigmenta::Button* button = Button.Get()) {
    clickConnection_ = button->OnClick.Connect([] {
      if (UIManager* ui = GameUI()) ui->ShowAchievementsPanel();
    });
  }
}

void AchievementsButton::OnDestroy() { clickConnection_.Disconnect(); }

}  // namespace pigmenta
