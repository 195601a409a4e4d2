/*
 * Sends play and video events to the platform's attribution sink, each with a single text value.
 * Init looks up the sink and starts it with DevKey; the event methods all go through Send, which
 * drops the event while sink_ is null, as it is before Init.
 */
#include "services/AttributionComp.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(AttributionComp)
PG_EXPORT_COMPONENT(AttributionComp)

void AttributionComp::Init() {
  const AnalyticsSinks* sinks = GetWorld().Services().Get<AnalyticsSinks>();
  // Only borrowed: the AnalyticsSinks service keeps ownership of the sink.
  sink_ = sinks ? sinks->Attribution.get() : nullptr;
  if (!sink_) {
    LogWarning("{0} AttributionComp: this platform has no attribution service", GetGameObject().Name());
    return;
  }
  sink_->Start(DevKey);
}

// The number travels as text, so level 7 is sent as "7".
void AttributionComp::GameStart(int32_t level) { Send("Progress", "Level", std::to_string(level)); }

void AttributionComp::GameEnd(int32_t level) { Send("LStart", "Level", std::to_string(level)); }

void AttributionComp::OnRewardedShown(std::string_view placement) {
  Send("RV_finish", "Placement", std::string(placement));
}

void AttributionComp::Send(const std::string& name, const std::string& key, std::string value) {
  if (sink_) sink_->Event(name, {{key, AnalyticsValue(std::move(value))}});
}

}  // namespace pigmenta
