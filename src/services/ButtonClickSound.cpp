/*
 * Connects to the click event of the button on the same object at Start and plays a sound for each
 * click until it is destroyed.
 */
#include "services/ButtonClickSound.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "services/SoundManager.h"

namespace pigmenta {

void ButtonClickSound::Start() {
  Button = GetComponent<::pigmenta::Button>();
  if (::pigmenta::Button* button = Button.Get()) {
    clickConnection_ = button->OnClick.Connect([this] { OnClickE(); });
  } else {
    LogWarning("{0} ButtonClickSound: no Button on this object; it stays silent", GetGameObject().Path());
  }
}

void ButtonClickSound::OnDestroy() { clickConnection_.Disconnect(); }

void ButtonClickSound::OnClickE() {
  // Looked up at each click, so a manager that appears after Start is still used.
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::UI_CLICK);
}

}  // namespace pigmenta
