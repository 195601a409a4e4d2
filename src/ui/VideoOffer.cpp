/*
 * Runs one rewarded-video request at a time, from the claim on Ads through the connectivity answer
 * to a single outcome. Request stores the callbacks and raises pending_; OnAnswer, OnFinish and
 * OnDismissed each return at once when it is down, so the first outcome wins. They share End,
 * which frees the claim before a callback runs, so a callback may start a new request.
 */
#include "ui/VideoOffer.h"

#include "config/UIText.h"
#include "engine/scene/World.h"
#include "ui/GameRootAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
constexpr std::string_view kCaptionKey = "SID_VIDEO_REWARD";
}  // namespace

VideoOffer::VideoOffer() : self_(std::make_shared<VideoOffer*>(this)) {}

VideoOffer::~VideoOffer() {
  self_.reset();
  subscription_.Reset();
  if (Ads* ads = ads_.Get()) ads->EndRequest(claim_);
}

bool VideoOffer::Request(World& world, std::string_view placement, RewardPreview preview, Callbacks callbacks) {
  if (pending_) return false;
  ads_ = world.Services().Get<Ads>();
  if (Ads* ads = ads_.Get()) {
    claim_ = ads->BeginRequest();
    if (claim_ == 0) return false;
  }
  // Raised, and the fields below filled, before the check starts: without a Connectivity service
  // the answer runs inside this call, and OnAnswer ignores it unless pending_ is set.
  pending_ = true;
  placement_ = std::string(placement);
  preview_ = std::move(preview);
  callbacks_ = std::move(callbacks);
  std::weak_ptr<VideoOffer*> weak = self_;
  auto answer = [weak](bool reachable) {
    if (auto offer = weak.lock()) (*offer)->OnAnswer(reachable);
  };
  if (Connectivity* check = world.Services().Get<Connectivity>()) {
    check->Check(std::move(answer));
  } else {
    answer(true);
  }
  return true;
}

void VideoOffer::OnAnswer(bool reachable) {
  if (!pending_) return;
  Ads* ads = ads_.Get();
  if (ads && ads->HasLoadedAd(true) &&
      ads->TryShowAd(
          subscription_, [this](bool rewarded) { OnFinish(rewarded); }, [this] { OnDismissed(); }, placement_, true,
          preview_)) {
    return;
  }
  End();
  if (UIManager* ui = GameUI()) {
    if (reachable) {
      ui->ShowNoAdsPanel();
    } else {
      ui->ShowNoInternetPanel();
    }
  }
  // Runs from a local copy, so the callable outlives the offer if the callback destroys it.
  if (auto unavailable = callbacks_.unavailable) unavailable();
}

void VideoOffer::OnFinish(bool rewarded) {
  if (!pending_) return;
  End();
  // The callback may close (and so destroy) the panel that owns this offer: nothing of the
  // offer is touched after it.
  if (auto finished = std::move(callbacks_.finished)) finished(rewarded);
}

void VideoOffer::OnDismissed() {
  if (!pending_) return;
  End();
  if (auto dismissed = std::move(callbacks_.dismissed)) dismissed();
}

void VideoOffer::End() {
  pending_ = false;
  subscription_.Reset();
  if (Ads* ads = ads_.Get()) ads->EndRequest(claim_);
  claim_ = 0;
}

RewardPreview VideoOffer::PreviewOf(const Resource& res) {
  return RewardPreview{std::string(ToString(res.Type)), "+" + std::to_string(res.Value()), LocalizedText(kCaptionKey)};
}

RewardPreview VideoOffer::PreviewOfShells(const std::string& shellId, int32_t count) {
  return RewardPreview{shellId, "x" + std::to_string(count), LocalizedText(kCaptionKey)};
}

}  // namespace pigmenta
