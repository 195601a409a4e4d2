#pragma once
// MetricsComp: the adapter of the event-statistics service, on the analytics front's
// object. Parameter values keep their type (numbers stay numbers).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

class MetricsComp final : public Component {
  PG_COMPONENT(MetricsComp)
 public:
  /// The service's key (from the settings; never logged).
  std::string ApiKey;

  /// Takes the service's reporter; none before Init.
  void Init();
  /// "level_start" {"level": n}.
  void LevelStarted(int32_t levelNum);
  /// "level_complete" {"level": n}.
  void LevelComplete(int32_t levelNum);
  /// "video_ads_watch" {"ad_type": "rewarded", "placement": placement}.
  void VideoAdWatched(bool bIsRewarded, std::string_view placement);
  /// Reports one event (an absent map is an empty one); an error line per event while
  /// there is no reporter.
  void SendCustomEvent(const std::string& eventName, const std::optional<AnalyticsParams>& parameters);

 private:
  AnalyticsSink* reporter_ = nullptr;
};

}  // namespace pigmenta
