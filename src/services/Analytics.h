#pragma once
// Analytics: the single front to the two analytics services, on the game root (its
// AnalyticsManager). Game code calls it with plain values; it forwards to the attribution
// adapter (AttributionComp) and the statistics adapter (MetricsComp) on the same object.
// An adapter that is missing is reported once, at start-up, and then skipped silently.
// Analytics never blocks or changes the game.
//
// What is sent:
//   start of play      statistics "level_start" {"level": n}, attribution "Progress" {"Level": "n"}
//   level completed    statistics "level_complete" {"level": n}, attribution "LStart" {"Level": "n"}
//   video finished     statistics "video_ads_watch" {"ad_type": "rewarded", "placement": p},
//                      attribution "RV_finish" {"Placement": p}
// (the attribution pairing is as the marketing account expects it: "Progress" at the start).

#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class AttributionComp;
class MetricsComp;

class Analytics final : public Component {
  PG_COMPONENT(Analytics)
 public:
  Ref<::pigmenta::AttributionComp> AttributionComp;
  Ref<::pigmenta::MetricsComp> MetricsComp;

  /// Finds the attribution adapter on this object and starts it; an error line without one.
  void InitAttribution();
  /// The same for the statistics adapter.
  void InitMetrics();
  /// Every start of play of a level (gallery levels are number 0).
  void StartLevel(int32_t levelNum);
  /// The level the player is on was solved.
  void EndLevel(int32_t levelNum);
  /// Once per finished rewarded video, reward earned or not.
  void VideoAdWatched(bool bIsRewarded, std::string_view placement);
};

}  // namespace pigmenta
