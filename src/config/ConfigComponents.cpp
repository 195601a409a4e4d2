/*
 * Gathers the registration of the configuration components in one function, so the caller makes a
 * single call and a type added here needs its own line.
 */
#include "config/ConfigComponents.h"

#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "config/LocaleText.h"
#include "config/StreamingAssetsHandler.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

void RegisterConfigComponents() {
  RegisterFloorComponent<AssetsManager>();
  RegisterFloorComponent<ConfigManager>();
  RegisterFloorComponent<LocaleManager>();
  RegisterFloorComponent<LocaleText>();
  RegisterFloorComponent<StreamingAssetsHandler>();
}

}  // namespace pigmenta
