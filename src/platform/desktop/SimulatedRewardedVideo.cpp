/*
 * Plays the part of a rewarded-video network with a countdown for loading and an overlay object
 * for the video. Initialize must come before Load; Poll then counts the load down and reports it,
 * and Show uses up the loaded video. The overlay's two callbacks lead to OnGranted and OnClosed,
 * which notify the listener. One video at most is loading, loaded or showing.
 */
#include "platform/desktop/SimulatedRewardedVideo.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "platform/desktop/SimulatedVideoOverlay.h"

namespace pigmenta {

std::optional<SimulatedRewardedVideo::Mode> SimulatedRewardedVideo::ParseMode(std::string_view text) {
  if (text == "ready") return Mode::Ready;
  if (text == "none") return Mode::None;
  if (text == "dismiss") return Mode::Dismiss;
  return std::nullopt;
}

void SimulatedRewardedVideo::Initialize(const std::string& /*key*/, RewardedVideoListener* listener) {
  // There is no account to sign in to on a desktop: the key is accepted unread.
  listener_ = listener;
  initialized_ = true;
}

void SimulatedRewardedVideo::Load() {
  // A negative loadLeft_ means that no load is running, so zero or more blocks a second one.
  if (!initialized_ || loaded_ || loadLeft_ >= 0.0 || IsShowing()) return;
  loadLeft_ = kLoadSeconds;
}

bool SimulatedRewardedVideo::IsShowing() const {
  const SimulatedVideoOverlay* overlay = overlay_.Get();
  return overlay && !overlay->IsClosed();
}

void SimulatedRewardedVideo::Poll(double seconds) {
  if (loadLeft_ < 0.0) return;
  loadLeft_ -= seconds;
  if (loadLeft_ > 0.0) return;
  // With 0.01 s left, a step of 0.016 s ends the load. The marker is reset before the listener is
  // told, so its failure handler can call Load at once.
  loadLeft_ = -1.0;
  unit_ = "desktop-rewarded-" + std::to_string(++units_);
  if (mode_ == Mode::None) {
    if (listener_) listener_->OnRewardedLoadFailed(unit_, kNoFill);
    return;
  }
  loaded_ = true;
  if (listener_) listener_->OnRewardedLoaded(unit_);
}

void SimulatedRewardedVideo::Show(const std::string& placement, const RewardPreview& preview) {
  if (!loaded_) return;
  loaded_ = false;
  // A copy, because a load finished later changes unit_ while this video's callbacks must still
  // name their own unit.
  const std::string unit = unit_;
  auto* library = world_.Services().Get<TemplateLibrary>();
  GameObject* object = library && library->Find(kOverlayTemplate) ? library->Instantiate(kOverlayTemplate, world_) : nullptr;
  SimulatedVideoOverlay* overlay = object ? object->GetComponent<SimulatedVideoOverlay>() : nullptr;
  if (!overlay) {
    // An object created without the overlay component is destroyed, so a failed Show leaves
    // nothing in the world.
    if (object) world_.Destroy(object);
    LogError("rewarded video for {0} cannot be shown: no template {1}", placement, kOverlayTemplate);
    if (listener_) listener_->OnRewardedDisplayFailed(unit, kCannotDisplay);
    return;
  }
  // Keeps the video alive through a scene change.
  object->DontDestroyOnLoad();
  overlay_ = overlay;
  ++shown_;
  LogInfo("rewarded video {0} shown for {1}", unit, placement);
  const float closeAfter = mode_ == Mode::Dismiss ? kDismissAfterSeconds : -1.0f;
  overlay->Play(preview, closeAfter, [this, unit] { OnGranted(unit); }, [this, unit] { OnClosed(unit); });
}

void SimulatedRewardedVideo::OnGranted(const std::string& unit) {
  if (listener_) listener_->OnRewardedGranted(unit);
}

void SimulatedRewardedVideo::OnClosed(const std::string& unit) {
  // Cleared before the listener is told, so IsShowing is already false and the listener can call
  // Load from its close handler.
  overlay_ = nullptr;
  if (listener_) listener_->OnRewardedClosed(unit);
}

}  // namespace pigmenta
