#pragma once
// VideoOffer: the one way an offer panel asks for a rewarded video. A panel keeps one as a
// member and calls Request when its video button is pressed; the offer then runs the
// common flow:
//   1. connectivity check;
//   2. with a video loaded, Ads shows it under the panel's placement; otherwise the
//      missing-videos message (connection present) or the missing-connection message, and
//      `unavailable` runs (the panel re-enables its button);
//   3. the first finish ends the request: `finished(rewarded)` runs once (a watched video
//      finishes twice, true then false; the second never arrives here);
//   4. a dismissal without a finish runs `dismissed`.
// While a request is pending, Request refuses a second one, from this panel or from any
// other (Ads is claimed from the tap on), so one video never pays twice. When the panel
// dies its offer dies with it: the subscription ends and no callback ever reaches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/SharedTypes.h"
#include "engine/core/Ref.h"
#include "platform/PlatformServices.h"
#include "services/Ads.h"

namespace pigmenta {

class World;

class VideoOffer {
 public:
  struct Callbacks {
    std::function<void(bool rewarded)> finished;
    std::function<void()> dismissed;
    std::function<void()> unavailable;
  };

  VideoOffer();
  ~VideoOffer();
  VideoOffer(const VideoOffer&) = delete;
  VideoOffer& operator=(const VideoOffer&) = delete;

  /// Starts the flow; false (and nothing happens) while a request is pending anywhere.
  bool Request(World& world, std::string_view placement, RewardPreview preview, Callbacks callbacks);
  bool IsPending() const { return pending_; }

  /// The promise written on a video for `res` ("+20" and its icon).
  static RewardPreview PreviewOf(const Resource& res);
  /// The same for `count` shells of kind `shellId`.
  static RewardPreview PreviewOfShells(const std::string& shellId, int32_t count);

 private:
  void OnAnswer(bool reachable);
  void OnFinish(bool rewarded);
  void OnDismissed();
  void End();

  std::shared_ptr<VideoOffer*> self_;  // the connectivity answer's way back; empty once gone
  Ref<Ads> ads_;
  uint64_t claim_ = 0;
  AdSubscription subscription_;
  std::string placement_;
  RewardPreview preview_;
  Callbacks callbacks_;
  bool pending_ = false;
};

}  // namespace pigmenta
