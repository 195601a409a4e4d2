/*
 * Gates the play tap on the player's lives: OnClick reads the wallet, then either opens the lives
 * panel or calls OnPlay. Without a wallet it does nothing.
 */
#include "ui/PlayButton.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "state/ResourcesManager.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {

PG_REFLECT(PlayButton, PG_FIELD(MainText), PG_FIELD(Button))
PG_EXPORT_COMPONENT(PlayButton)

void PlayButton::Start() {
  if (!Button) Button = GetGameObject().GetComponent<::pigmenta::Button>();
  if (::pigmenta::Button* button = Button.Get()) clickConnection_ = button->OnClick.Connect([this] { OnClick(); });
}

void PlayButton::SetMainText(std::string text) {
  if (Label* label = MainText.Get()) label->SetText(std::move(text));
}

void PlayButton::OnClick() {
  const ResourcesManager* wallet = GameResources();
  if (!wallet) return;
  // A count of 1 goes on to OnPlay; 0 ends here, even when there is no UI to show the panel.
  if (wallet->GetRes(ResType::HEALTH).Value() <= 0) {
    if (UIManager* ui = GameUI()) ui->ShowGetHealthPanel();
    return;
  }
  if (OnPlay) OnPlay();
}

}  // namespace pigmenta
