/*
 * Passes each game event on to two adapters that sit on the same object. The two Init methods look
 * the adapters up, keep them in the Ref fields and start them. The event methods test each Ref
 * separately, so a missing adapter does not keep the event from the other one.
 */
#include "services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "services/AttributionComp.h"
#include "services/MetricsComp.h"

namespace pigmenta {

PG_REFLECT(Analytics, PG_FIELD(AttributionComp), PG_FIELD(MetricsComp))
PG_EXPORT_COMPONENT(Analytics)

void Analytics::InitAttribution() {
  AttributionComp = GetComponent<::pigmenta::AttributionComp>();
  ::pigmenta::AttributionComp* attribution = AttributionComp.Get();
  // The lookup result is stored even when it is null, and that null is what makes the later event
  // calls skip this adapter.
  if (!attribution) {
    LogError("{0} Analytics: the attribution adapter (AttributionComp) was not found", GetGameObject().Name());
    return;
  }
  attribution->Init();
  LogInfo("Analytics: attribution started");
}

void Analytics::InitMetrics() {
  MetricsComp = GetComponent<::pigmenta::MetricsComp>();
  ::pigmenta::MetricsComp* metrics = MetricsComp.Get();
  if (!metrics) {
    LogError("{0} Analytics: the statistics adapter (MetricsComp) was not found", GetGameObject().Name());
    return;
  }
  metrics->Init();
  LogInfo("Analytics: statistics started");
}

void Analytics::StartLevel(int32_t levelNum) {
  LogInfo("Start Level {0}", levelNum);
  if (::pigmenta::AttributionComp* attribution = AttributionComp.Get()) attribution->GameStart(levelNum);
  if (::pigmenta::MetricsComp* metrics = MetricsComp.Get()) metrics->LevelStarted(levelNum);
}

void Analytics::EndLevel(int32_t levelNum) {
  LogInfo("End Level {0}", levelNum);
  if (::pigmenta::AttributionComp* attribution = AttributionComp.Get()) attribution->GameEnd(levelNum);
  if (::pigmenta::MetricsComp* metrics = MetricsComp.Get()) metrics->LevelComplete(levelNum);
}

void Analytics::VideoAdWatched(bool bIsRewarded, std::string_view placement) {
  // Attribution hears only of rewarded videos, while statistics below get every call together with
  // the flag.
  if (::pigmenta::AttributionComp* attribution = AttributionComp.Get(); attribution && bIsRewarded) {
    attribution->OnRewardedShown(placement);
  }
  if (::pigmenta::MetricsComp* metrics = MetricsComp.Get()) metrics->VideoAdWatched(bIsRewarded, placement);
}

}  // namespace pigmenta
