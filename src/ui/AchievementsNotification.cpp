/*
 * Turns the achievements manager's claimable count into a badge that is on or off. Enabling
 * recounts at once and then subscribes to the manager's two events; disabling drops both
 * subscriptions, and the recount at the next enable makes up for whatever changed in between.
 */
#include "ui/AchievementsNotification.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/AchievementsManager.h"

namespace pigmenta {

PG_REFLECT(AchievementsNotification, PG_FIELD(Container))
PG_EXPORT_COMPONENT(AchievementsNotification)

void AchievementsNotification::OnEnable() {
  // Runs before the manager check, so that without a manager the badge is still switched off.
  Recount();
  AchievementsManager* manager = GetWorld().Services().Get<AchievementsManager>();
  if (!manager) return;
  finishConnection_ = manager->AchievementFinishEvent.Connect([this] { Recount(); });
  claimedConnection_ = manager->AchievementClaimedEvent.Connect([this] { Recount(); });
}

void AchievementsNotification::OnDisable() {
  finishConnection_.Disconnect();
  claimedConnection_.Disconnect();
}

void AchievementsNotification::Recount() {
  const AchievementsManager* manager = GetWorld().Services().Get<AchievementsManager>();
  const bool waiting = manager && manager->CountClaimable() > 0;
  if (GameObject* badge = Container.Get()) badge->SetActive(waiting);
}

}  // namespace pigmenta
