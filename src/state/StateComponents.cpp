/*
 * Gathers the registration of the achievement, health, resource and save managers in one function,
 * so a caller needs a single call.
 */
#include "state/StateComponents.h"

#include "engine/reflect/Reflect.h"
#include "state/AchievementsManager.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {

void RegisterStateComponents() {
  RegisterFloorComponent<AchievementsManager>();
  RegisterFloorComponent<HealthManager>();
  RegisterFloorComponent<ResourcesManager>();
  RegisterFloorComponent<SaveManager>();
}

}  // namespace pigmenta
