/*
 * Registers the components of this module, one call per type, from a single function. The calls
 * are independent of one another in this code and follow alphabetical order.
 */
#include "services/ServicesComponents.h"

#include "engine/reflect/Reflect.h"
#include "services/AdNetworkComp.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/AttributionComp.h"
#include "services/ButtonClickSound.h"
#include "services/MetricsComp.h"
#include "services/PlayOnEnable.h"
#include "services/PlayOnEnableLoopOne.h"
#include "services/PoolObject.h"
#include "services/SoundManager.h"
#include "services/TheObjectPool.h"

namespace pigmenta {

// Each type is named as a template argument, so a new component needs both its header included
// above and its own line here.
void RegisterServicesComponents() {
  RegisterFloorComponent<AdNetworkComp>();
  RegisterFloorComponent<Ads>();
  RegisterFloorComponent<Analytics>();
  RegisterFloorComponent<AttributionComp>();
  RegisterFloorComponent<ButtonClickSound>();
  RegisterFloorComponent<MetricsComp>();
  RegisterFloorComponent<PlayOnEnable>();
  RegisterFloorComponent<PlayOnEnableLoopOne>();
  RegisterFloorComponent<PoolObject>();
  RegisterFloorComponent<SoundManager>();
  RegisterFloorComponent<TheObjectPool>();
}

}  // namespace pigmenta
