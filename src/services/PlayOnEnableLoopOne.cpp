/*
 * Ties one hold on a looped sound to its object being enabled, with IsPlaying keeping a repeated
 * Play() or Stop() from reaching the sound manager twice.
 */
#include "services/PlayOnEnableLoopOne.h"

#include "services/SoundManager.h"

namespace pigmenta {

void PlayOnEnableLoopOne::Play() {
  SoundManager* sound = SoundManager::OfGame();
  if (!sound || IsPlaying) return;
  IsPlaying = true;
  sound->PlaySoundLoop(PlayIt);
}

void PlayOnEnableLoopOne::Stop() {
  SoundManager* sound = SoundManager::OfGame();
  if (!sound || !IsPlaying) return;
  IsPlaying = false;
  sound->StopSoundLoop(PlayIt, false);
}

void PlayOnEnableLoopOne::OnEnable() { Play(); }

void PlayOnEnableLoopOne::OnDisable() { Stop(); }

}  // namespace pigmenta
