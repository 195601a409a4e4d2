/*
 * Carries a video request from the show call to its analytics report. TryShowAd subscribes the
 * caller, fills AnalyticsInfo and asks for connectivity; OnConnectivityAnswer then shows the video
 * or raises a finish without reward; OnFinishAds reports the record on the first finish and clears
 * it. A filled AnalyticsInfo marks the request as pending, and request_ tells a late answer from
 * the current one. The claim from BeginRequest is separate and lasts until EndRequest.
 */
#include "services/Ads.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/Analytics.h"

namespace pigmenta {

PG_REFLECT(Ads, PG_FIELD(AdNetwork), PG_FIELD(Analytics))
PG_EXPORT_COMPONENT(Ads)

void Ads::Init(::pigmenta::Analytics* analytics) {
  Analytics = analytics;
  // An adapter that is already set is kept; one is added only when the field is empty.
  if (!AdNetwork) AdNetwork = GetGameObject().AddComponent<AdNetworkComp>();
  AdNetworkComp* network = AdNetwork.Get();
  network->Key = NetworkKey;
  network->Init();
  finishConnection_ = network->onFinishAdsEvent.Connect([this](bool finished) { OnFinishAds(finished); });
  loadedConnection_ = network->onAdLoadedEvent.Connect([this](bool rewarded) { OnAdLoaded(rewarded); });
}

bool Ads::HasLoadedAd(bool bIsRewarded) const {
  const AdNetworkComp* network = AdNetwork.Get();
  return bIsRewarded && network && network->IsReady(true);
}

bool Ads::TryShowAd(AdSubscription& subscription, std::function<void(bool)> onFinishAds,
                    std::function<void()> onAdDismissed, std::string_view placement, bool bRewarded,
                    RewardPreview preview) {
  if (!bRewarded || !HasLoadedAd(true)) return false;
  // The subscription, the record and the preview must be in place before the check starts, because
  // the answer can arrive before TryShowAd returns.
  Subscribe(subscription, std::move(onFinishAds), std::move(onAdDismissed), true);
  AnalyticsInfo = ::pigmenta::AnalyticsInfo{std::string(placement), true, false};
  preview_ = std::move(preview);
  // If request 2 replaces request 1 during the check, the answer carrying 1 no longer matches
  // request_ and is ignored.
  const uint64_t request = ++request_;
  // The answer may come after this component has gone, so the lambda holds a Ref and tests it
  // instead of capturing this.
  Ref<Ads> self(this);
  auto answer = [self, request](bool reachable) {
    if (Ads* ads = self.Get()) ads->OnConnectivityAnswer(request, reachable);
  };
  if (Connectivity* check = GetWorld().Services().Get<Connectivity>()) {
    check->Check(std::move(answer));
  } else {
    // Without a connectivity service the network counts as reachable, and the show runs inside
    // this call.
    answer(true);
  }
  return true;
}

void Ads::OnConnectivityAnswer(uint64_t request, bool reachable) {
  // A record replaced or already finished meanwhile is not ours to show any more.
  if (!AnalyticsInfo || request != request_) return;
  // The answer is only recorded; an unreachable network does not stop a loaded video from being
  // shown.
  AnalyticsInfo->HasInternet = reachable;
  AdNetworkComp* network = AdNetwork.Get();
  if (network && network->IsReady(true)) {
    network->ShowRewarded(AnalyticsInfo->Placement, preview_);
    return;
  }
  // Cleared before the forced finish, so OnFinishAds finds no record and does not report a video
  // that was never shown.
  AnalyticsInfo.reset();
  if (network) network->ForceFinishAds(false);
}

void Ads::Subscribe(AdSubscription& subscription, std::function<void(bool)> onFinishAds,
                    std::function<void()> onAdCancelled, bool toSubscribe) {
  // Ends the earlier connections first, so subscribing twice with the same object does not call
  // the caller twice.
  subscription.Reset();
  AdNetworkComp* network = AdNetwork.Get();
  if (!toSubscribe || !network) return;
  if (onFinishAds) subscription.Finish = network->onFinishAdsEvent.Connect(std::move(onFinishAds));
  if (onAdCancelled) subscription.Dismissed = network->onRewardedDismissedEvent.Connect(std::move(onAdCancelled));
}

uint64_t Ads::BeginRequest() {
  if (IsBusy()) return 0;
  // Incremented before use, so the first claim is 1 and 0 stays free to mean refused or unclaimed.
  claim_ = ++nextClaim_;
  return claim_;
}

void Ads::EndRequest(uint64_t claim) {
  // With claim 2 held, a late EndRequest(1) changes nothing.
  if (claim != 0 && claim == claim_) claim_ = 0;
}

bool Ads::IsBusy() const {
  const AdNetworkComp* network = AdNetwork.Get();
  return claim_ != 0 || AnalyticsInfo.has_value() || (network && network->IsShowing());
}

void Ads::OnFinishAds(bool /*isFinished*/) {
  // One report per shown video, reward or not: the second finish of a watched video finds
  // the record gone.
  if (!AnalyticsInfo) return;
  const ::pigmenta::AnalyticsInfo info = std::move(*AnalyticsInfo);
  AnalyticsInfo.reset();
  if (::pigmenta::Analytics* analytics = Analytics.Get()) analytics->VideoAdWatched(info.bIsRewarded, info.Placement);
}

void Ads::OnAdLoaded(bool isRewarded) {
  if (isRewarded) OnNewAdLoadedEvent.Raise(true);
}

void Ads::OnDestroy() {
  finishConnection_.Disconnect();
  loadedConnection_.Disconnect();
}

}  // namespace pigmenta
