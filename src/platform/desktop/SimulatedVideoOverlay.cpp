/*
 * Drives the clip from elapsed time: Play stores the callbacks and fills in the promised reward,
 * and each Update adds the frame's delta to elapsed_, from which the animation, the countdown, the
 * earning and the timed closing follow. Every way out (end of the hold, early-close timer, button,
 * back key) goes through CloseVideo, which acts once and then reports. earnedAt_ stays negative
 * until the reward is earned, and that sign decides whether the grant callback runs.
 */
#include "platform/desktop/SimulatedVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIAssets.h"

namespace pigmenta {
namespace {
constexpr float kRaysDegreesPerSecond = 24.0f;
constexpr float kHeroBobPoints = 18.0f;
constexpr float kHeroBobPeriod = 1.4f;
}  // namespace

PG_REFLECT(SimulatedVideoOverlay, PG_FIELD(Duration), PG_FIELD(EndHold), PG_FIELD(CountdownLabel),
           PG_FIELD(CountdownRing), PG_FIELD(ProgressFill), PG_FIELD(CloseButton), PG_FIELD(RewardIcon),
           PG_FIELD(RewardAmount), PG_FIELD(RewardCaption), PG_FIELD(Rays), PG_FIELD(Hero), PG_FIELD(EarnedBadge))

void SimulatedVideoOverlay::Play(const RewardPreview& preview, float closeAfter, std::function<void()> onGranted,
                                 std::function<void()> onClosed) {
  onGranted_ = std::move(onGranted);
  onClosed_ = std::move(onClosed);
  closeAfter_ = closeAfter;
  if (Label* amount = RewardAmount.Get()) amount->SetText(preview.Amount);
  if (Label* caption = RewardCaption.Get()) caption->SetText(preview.Caption);
  if (Image* icon = RewardIcon.Get()) {
    UIAssets* assets = GetWorld().Services().Get<UIAssets>();
    auto sprite = assets && !preview.Icon.empty() ? assets->GetSprite(preview.Icon) : nullptr;
    if (sprite) icon->SpriteAsset = sprite;
    // With the asset service present, an icon that is unnamed or not found is hidden. Without the
    // service the icon stays visible with the sprite it already has.
    icon->GetGameObject().SetActive(sprite != nullptr || !assets);
  }
  if (GameObject* badge = EarnedBadge.Get()) badge->SetActive(false);
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { CloseVideo(); });
  ShowTimeLeft();
}

void SimulatedVideoOverlay::Update() {
  if (closed_) return;
  elapsed_ += GetWorld().Time().deltaTime;
  if (RectTransform* rays = Rays.Get()) {
    rays->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -kRaysDegreesPerSecond * static_cast<float>(elapsed_)));
  }
  if (RectTransform* hero = Hero.Get()) {
    // Sets y outright instead of adding to it, so the hero swings between -18 and 18 about zero;
    // at 0.35 s, a quarter of the period, it stands at 18.
    const float bob = kHeroBobPoints * std::sin(6.2831853f * static_cast<float>(elapsed_) / kHeroBobPeriod);
    hero->AnchoredPosition.y = bob;
  }
  ShowTimeLeft();
  // Earning is tested before the early close, so a closeAfter equal to Duration still earns. With
  // the default 5 s and 0.9 s, the video earns in the first frame at or past 5 s and closes once
  // 0.9 s have passed since that frame.
  if (earnedAt_ < 0.0 && elapsed_ >= Duration) Earn();
  if (earnedAt_ >= 0.0 && elapsed_ - earnedAt_ >= EndHold) CloseVideo();
  if (!closed_ && closeAfter_ >= 0.0f && earnedAt_ < 0.0 && elapsed_ >= closeAfter_) CloseVideo();
}

void SimulatedVideoOverlay::LateUpdate() {
  if (closed_) return;
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  if (input && input->BackPressedThisFrame()) CloseVideo();
}

void SimulatedVideoOverlay::ShowTimeLeft() {
  // Clamped because elapsed_ runs on past Duration while the earned reward is held on screen.
  const double left = std::max(0.0, static_cast<double>(Duration) - elapsed_);
  // A Duration of zero must not be divided by; it counts as no time left, which empties the ring
  // and fills the bar.
  const float fraction = Duration > 0.0f ? static_cast<float>(left / Duration) : 0.0f;
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left.
  if (Label* countdown = CountdownLabel.Get()) countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
  if (Image* ring = CountdownRing.Get()) ring->FillAmount = fraction;
  if (Image* bar = ProgressFill.Get()) bar->FillAmount = 1.0f - fraction;
}

void SimulatedVideoOverlay::Earn() {
  earnedAt_ = elapsed_;
  if (GameObject* badge = EarnedBadge.Get()) badge->SetActive(true);
  if (Label* countdown = CountdownLabel.Get()) countdown->GetGameObject().SetActive(false);
}

void SimulatedVideoOverlay::CloseVideo() {
  if (closed_) return;
  // Set before the callbacks run, so a callback that calls CloseVideo again returns at once.
  closed_ = true;
  closeConnection_.Disconnect();
  GetWorld().Destroy(&GetGameObject());
  // The reward is reported as the video leaves the screen, just before the close, so what
  // the game shows for it (a popup, flying icons) is not hidden behind the video.
  auto granted = std::exchange(onGranted_, nullptr);
  // Closing at 3 s of 5 leaves earnedAt_ negative: the grant is dropped and only the close is
  // reported.
  if (earnedAt_ >= 0.0 && granted) granted();
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

}  // namespace pigmenta
