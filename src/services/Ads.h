#pragma once
// Ads: the game's front to rewarded videos, on the game root (its AdsManager). It owns the
// network adapter (AdNetworkComp, added to its own object by Init) and reports each shown
// video to analytics once.
//
// Videos are only ever shown because the player pressed a video button. A request runs:
// the caller's callbacks are subscribed, the record of the video (AnalyticsInfo) is made, a
// second connectivity check runs, and when it answers the video is shown if still loaded;
// if it is gone meanwhile, every subscriber gets a finish without reward.
//
// One request at a time: an offer claims the front (BeginRequest) from the tap until its
// video has finished, and a second offer cannot start meanwhile, so one video never pays
// two offers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "platform/PlatformServices.h"
#include "services/AdNetworkComp.h"

namespace pigmenta {

class Analytics;

/// The video being shown, from the show request until its finish is reported.
struct AnalyticsInfo {
  std::string Placement;
  bool bIsRewarded = true;
  bool HasInternet = false;  // the answer of the check made just before showing
};

/// A caller's two callbacks on the adapter; they end when this is reset or destroyed.
struct AdSubscription {
  Connection Finish;
  Connection Dismissed;
  void Reset() {
    Finish.Disconnect();
    Dismissed.Disconnect();
  }
  bool IsActive() const { return Finish.IsConnected() || Dismissed.IsConnected(); }
};

class Ads final : public Component {
  PG_COMPONENT(Ads)
 public:
  Ref<::pigmenta::AdNetworkComp> AdNetwork;
  std::optional<::pigmenta::AnalyticsInfo> AnalyticsInfo;
  Ref<::pigmenta::Analytics> Analytics;
  /// Raised with true whenever a new rewarded video has finished loading.
  Event<bool> OnNewAdLoadedEvent;
  /// The network's key, handed to the adapter at Init (from the settings; never logged).
  std::string NetworkKey;

  /// Keeps `analytics`, adds and starts the adapter, and follows its finish and load events.
  void Init(::pigmenta::Analytics* analytics);
  /// Whether a rewarded video is loaded.
  bool HasLoadedAd(bool bIsRewarded) const;
  /// With a loaded rewarded video: subscribes the callbacks into `subscription`, starts the
  /// show and returns true. Otherwise false and nothing happens.
  bool TryShowAd(AdSubscription& subscription, std::function<void(bool)> onFinishAds, std::function<void()> onAdDismissed,
                 std::string_view placement, bool bRewarded, RewardPreview preview = {});
  /// Adds the callbacks to the adapter's finish and dismissal events (`toSubscribe`), or
  /// ends the subscription.
  void Subscribe(AdSubscription& subscription, std::function<void(bool)> onFinishAds,
                 std::function<void()> onAdCancelled, bool toSubscribe);

  /// Claims the front for one offer's request; 0 while another offer holds it.
  uint64_t BeginRequest();
  /// Releases a claim (a stale or zero one does nothing).
  void EndRequest(uint64_t claim);
  /// An offer holds the front, a record is pending or a video is on screen.
  bool IsBusy() const;

  void OnDestroy() override;

 private:
  void OnFinishAds(bool isFinished);
  void OnAdLoaded(bool isRewarded);
  void OnConnectivityAnswer(uint64_t request, bool reachable);

  uint64_t claim_ = 0;
  uint64_t nextClaim_ = 0;
  uint64_t request_ = 0;  // serial of the record in AnalyticsInfo
  RewardPreview preview_;
  Connection finishConnection_;
  Connection loadedConnection_;
};

}  // namespace pigmenta
