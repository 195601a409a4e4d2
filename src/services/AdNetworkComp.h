#pragma once
// AdNetworkComp: the game's adapter to the rewarded-video network (RewardedVideoNetwork,
// a platform service). Ads adds it to its own object and listens to its events; nothing
// else talks to the network. It pumps the network every frame, so every notification
// arrives on the main thread inside the frame.
//
// Rules for rewarded videos (finish and error events only for the video it loaded last):
//  1. loaded: that video becomes the current one; onAdLoadedEvent(true).
//  2. load failed: another load 3 s later, again and again.
//  3. reward granted: onFinishAdsEvent(true).
//  4. closed: "REWARDED DISMISSED"; onFinishAdsEvent(false); onRewardedDismissedEvent; the
//     next load starts.
//  5. failed to display: "RewardedAd Failed To Display! Error <code>"; onErrorEvent(code);
//     onFinishAdsEvent(true) (the player is not punished for the network's failure);
//     onRewardedDismissedEvent; the next load starts.
// A watched video therefore finishes twice, true then false: listeners stop at the first.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

class AdNetworkComp final : public Component, public RewardedVideoListener {
  PG_COMPONENT(AdNetworkComp)
 public:
  static constexpr double kRetryLoadSeconds = 3.0;

  /// The network's key for this game (from the settings; never logged).
  std::string Key;

  Event<bool> onFinishAdsEvent;
  Event<> onRewardedDismissedEvent;
  Event<bool> onAdLoadedEvent;
  Event<int32_t> onErrorEvent;

  /// Starts the network and the first load. Without a network service (tests, a port
  /// without videos) it logs a warning and no video ever becomes ready.
  void Init();
  /// A rewarded video is loaded and can be shown now.
  bool IsReady(bool bIsRewarded) const;
  /// A video is on screen.
  bool IsShowing() const;
  /// Shows the loaded rewarded video under `placement`; nothing when none is ready.
  void ShowRewarded(std::string_view placement, const RewardPreview& preview = {});
  /// Raises the finish event with `success` at once.
  void ForceFinishAds(bool success);

  void Update() override;
  void OnDestroy() override;

  void OnRewardedLoaded(const std::string& adUnit) override;
  void OnRewardedLoadFailed(const std::string& adUnit, int errorCode) override;
  void OnRewardedGranted(const std::string& adUnit) override;
  void OnRewardedClosed(const std::string& adUnit) override;
  void OnRewardedDisplayFailed(const std::string& adUnit, int errorCode) override;

 private:
  Routine RetryLoad();
  RewardedVideoNetwork* Network() const;

  bool initialized_ = false;
  std::string currentUnit_;
  RoutineHandle retry_;
};

}  // namespace pigmenta
