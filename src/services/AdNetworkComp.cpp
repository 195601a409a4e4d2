/*
 * Turns the network's callbacks into events and keeps asking for the next video. After Init,
 * Update polls the network; a close or a display failure of the current video requests another
 * load at once, a failed load only after a pause. Outside Init the network is reached through
 * Network(), which gives null until Init has found the service and again after OnDestroy, so
 * polling, showing and reloading do nothing then.
 */
#include "services/AdNetworkComp.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"

namespace pigmenta {

PG_REGISTER_COMPONENT(AdNetworkComp)
PG_EXPORT_COMPONENT(AdNetworkComp)

RewardedVideoNetwork* AdNetworkComp::Network() const {
  return initialized_ ? GetWorld().Services().Get<RewardedVideoNetwork>() : nullptr;
}

void AdNetworkComp::Init() {
  RewardedVideoNetwork* network = GetWorld().Services().Get<RewardedVideoNetwork>();
  if (!network) {
    LogWarning("{0} no rewarded-video network on this platform: no video will be offered", GetGameObject().Name());
    return;
  }
  // Set before the two calls below, so a callback made from inside them already gets the network
  // from Network().
  initialized_ = true;
  network->Initialize(Key, this);
  network->Load();
}

bool AdNetworkComp::IsReady(bool bIsRewarded) const {
  const RewardedVideoNetwork* network = Network();
  return bIsRewarded && network && network->IsLoaded();
}

bool AdNetworkComp::IsShowing() const {
  const RewardedVideoNetwork* network = Network();
  return network && network->IsShowing();
}

void AdNetworkComp::ShowRewarded(std::string_view placement, const RewardPreview& preview) {
  RewardedVideoNetwork* network = Network();
  if (network && network->IsLoaded()) network->Show(std::string(placement), preview);
}

void AdNetworkComp::ForceFinishAds(bool success) { onFinishAdsEvent.Raise(success); }

void AdNetworkComp::Update() {
  if (RewardedVideoNetwork* network = Network()) network->Poll(GetWorld().Time().deltaTime);
}

void AdNetworkComp::OnDestroy() {
  // Must come before the flag is cleared, since Network() gives null afterwards and the network
  // would keep its pointer to this component.
  if (RewardedVideoNetwork* network = Network()) network->SetListener(nullptr);
  initialized_ = false;
}

void AdNetworkComp::OnRewardedLoaded(const std::string& adUnit) {
  currentUnit_ = adUnit;
  onAdLoadedEvent.Raise(true);
}

void AdNetworkComp::OnRewardedLoadFailed(const std::string& /*adUnit*/, int /*errorCode*/) {
  // A waiting retry is replaced, so two failures in a row leave one retry running, timed from the
  // later failure.
  if (!retry_.IsEmpty()) StopRoutine(retry_);
  retry_ = StartRoutine(RetryLoad());
}

Routine AdNetworkComp::RetryLoad() {
  co_await Seconds(kRetryLoadSeconds);
  // Cleared before Load: if Load reports a failure straight away, OnRewardedLoadFailed must not
  // find this running routine's handle and stop it.
  retry_ = {};
  if (RewardedVideoNetwork* network = Network()) network->Load();
}

void AdNetworkComp::OnRewardedGranted(const std::string& adUnit) {
  if (adUnit == currentUnit_) onFinishAdsEvent.Raise(true);
}

void AdNetworkComp::OnRewardedClosed(const std::string& adUnit) {
  if (adUnit != currentUnit_) return;
  LogInfo("REWARDED DISMISSED");
  onFinishAdsEvent.Raise(false);
  onRewardedDismissedEvent.Raise();
  if (RewardedVideoNetwork* network = Network()) network->Load();
}

void AdNetworkComp::OnRewardedDisplayFailed(const std::string& adUnit, int errorCode) {
  if (adUnit != currentUnit_) return;
  LogError("RewardedAd Failed To Display! Error {0}", errorCode);
  onErrorEvent.Raise(errorCode);
  onFinishAdsEvent.Raise(true);
  onRewardedDismissedEvent.Raise();
  if (RewardedVideoNetwork* network = Network()) network->Load();
}

}  // namespace pigmenta
