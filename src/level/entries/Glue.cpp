/*
 * Halts a shell that enters and gives it a fixed remaining lifetime, so it stays stuck for a
 * moment before its flight ends.
 */
#include "level/entries/Glue.h"

#include "common/Constants.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "level/shells/Shell.h"
#include "level/shells/Shuriken.h"
#include "services/SoundManager.h"

namespace pigmenta {

void Glue::Start() { GetGameObject().SetLayer(Constants::Layers::LevelBounds); }

void Glue::OnTriggerEnter2D(const TriggerReport& report) {
  Shell* shell = report.otherObject ? report.otherObject->GetComponent<Shell>() : nullptr;
  // Other objects leave here, before the sound, so only a catch is heard.
  if (!shell) return;
  shell->SetVelocity(Vec2(0.0f));
  if (auto* shuriken = dynamic_cast<Shuriken*>(shell)) shuriken->StopShuriken();
  shell->SetLifetime(kStuckLifetime);
  if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::VFX_GLUE);
}

}  // namespace pigmenta
