/*
 * Sends level and ad moments as named events to an analytics sink. Init finds the sink among the
 * world's services and starts it with ApiKey, so it has to run before the first event. The level
 * and ad methods only build their parameters; SendCustomEvent does the sending.
 */
#include "services/MetricsComp.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(MetricsComp)
PG_EXPORT_COMPONENT(MetricsComp)

void MetricsComp::Init() {
  // Both the service and its Metrics sink may be absent. Either way reporter_ ends up null, and
  // later events are logged as not sent.
  const AnalyticsSinks* sinks = GetWorld().Services().Get<AnalyticsSinks>();
  reporter_ = sinks ? sinks->Metrics.get() : nullptr;
  if (reporter_) reporter_->Start(ApiKey);
}

void MetricsComp::LevelStarted(int32_t levelNum) { SendCustomEvent("level_start", AnalyticsParams{{"level", int64_t{levelNum}}}); }

void MetricsComp::LevelComplete(int32_t levelNum) {
  SendCustomEvent("level_complete", AnalyticsParams{{"level", int64_t{levelNum}}});
}

void MetricsComp::VideoAdWatched(bool bIsRewarded, std::string_view placement) {
  SendCustomEvent("video_ads_watch", AnalyticsParams{{"ad_type", std::string(bIsRewarded ? "rewarded" : "interstitial")},
                                                     {"placement", std::string(placement)}});
}

void MetricsComp::SendCustomEvent(const std::string& eventName, const std::optional<AnalyticsParams>& parameters) {
  if (!reporter_) {
    LogError("{0} MetricsComp: the statistics instance is missing; {1} not sent", GetGameObject().Name(), eventName);
    return;
  }
  reporter_->Event(eventName, parameters.value_or(AnalyticsParams{}));
}

}  // namespace pigmenta
