#include "services/PlayOnEnable.h"

#include "services/SoundManager.h"

namespace pigmenta {

void PlayOnEnable::OnEnable() {
  if (bOnDisable) return;
  if (Delay > 0.0f) {
    // A delayed call of this component: the sound is dropped if the object goes away first.
    Invoke([this] { Play(); }, Delay);
  } else {
    Play();
  }
}

void PlayOnEnable::OnDisable() {
  if (!bOnDisable) return;
  if (Delay > 0.0f) {
    // A disabled component runs no delayed calls, so the manager waits instead.
    if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySoundWithDelay(PlayIt, Delay);
  } else {
    Play();
  }
}

void PlayOnEnable::Play() {
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(PlayIt);
}

}  // namespace pigmenta
