#pragma once
// AttributionComp: the adapter of the attribution service (install attribution and
// marketing events), on the analytics front's object. Its values are all text.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace pigmenta {

class AnalyticsSink;

class AttributionComp final : public Component {
  PG_COMPONENT(AttributionComp)
 public:
  /// The developer key the service issued (from the settings; never logged).
  std::string DevKey;

  /// Starts the service with DevKey. Without the platform's attribution service the events
  /// are dropped (a warning, once).
  void Init();
  /// "Progress" {"Level": n} at the start of play.
  void GameStart(int32_t level);
  /// "LStart" {"Level": n} when the level is solved.
  void GameEnd(int32_t level);
  /// "RV_finish" {"Placement": placement} for every finished rewarded video.
  void OnRewardedShown(std::string_view placement);

 private:
  void Send(const std::string& name, const std::string& key, std::string value);

  AnalyticsSink* sink_ = nullptr;
};

}  // namespace pigmenta
