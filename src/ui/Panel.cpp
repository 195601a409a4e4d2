/*
 * Plays a panel's appear sound unless it is NONE or no manager exists.
 */
#include "ui/Panel.h"

#include "services/SoundManager.h"

namespace pigmenta {

void Panel::PlayAppearSound() const {
  if (AppearSound == SoundType::NONE) return;
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(AppearSound);
}

}  // namespace pigmenta
