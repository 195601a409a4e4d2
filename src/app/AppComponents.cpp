/*
 * Puts the component registration of seven modules behind one call, running config first and game
 * last, so a caller needs none of the separate headers.
 */
#include "app/AppComponents.h"

#include "config/ConfigComponents.h"
#include "fx/FxComponents.h"
#include "game/GameComponents.h"
#include "level/LevelComponents.h"
#include "services/ServicesComponents.h"
#include "state/StateComponents.h"
#include "ui/UIComponents.h"

namespace pigmenta {

void RegisterAllComponents() {
  RegisterConfigComponents();
  RegisterServicesComponents();
  RegisterStateComponents();
  RegisterFxComponents();
  RegisterLevelComponents();
  RegisterUIComponents();
  RegisterGameComponents();
}

}  // namespace pigmenta
