/*
 * One call passes the game module's component types to RegisterFloorComponent, so callers need not
 * name those classes themselves.
 */
#include "game/GameComponents.h"

#include "engine/reflect/Reflect.h"
#include "game/GameNotificationsManager.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"

namespace pigmenta {

void RegisterGameComponents() {
  RegisterFloorComponent<GameNotificationsManager>();
  RegisterFloorComponent<PigmentaGame>();
  RegisterFloorComponent<LevelCTR>();
}

}  // namespace pigmenta
