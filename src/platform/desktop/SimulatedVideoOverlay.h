#pragma once
// SimulatedVideoOverlay: the desktop's stand-in for a rewarded video on screen, the root
// component of the template "RewardedVideoOverlay". It covers everything (its own canvas
// above the game's), plays a short animated clip with a countdown and the promised reward
// written on it, and can be closed at any time with its close button or the back key.
//
// Its life: playing (countdown) -> earned at the end (the check mark shows for a moment)
// -> closed and destroyed. The reward is reported as it closes (`onGranted`, then
// `onClosed`), so what the game shows for it appears as the video goes. Closing before the
// end earns nothing. Each callback runs at most once.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

class SimulatedVideoOverlay final : public Component {
  PG_COMPONENT(SimulatedVideoOverlay)
 public:
  /// Seconds of "video" before the reward is earned.
  float Duration = 5.0f;
  /// Seconds the earned reward stays on screen before the video closes itself.
  float EndHold = 0.9f;

  Ref<Label> CountdownLabel;
  /// Radial ring around the countdown and the bar along the clip: both show the time left.
  Ref<Image> CountdownRing;
  Ref<Image> ProgressFill;
  Ref<Button> CloseButton;
  Ref<Image> RewardIcon;
  Ref<Label> RewardAmount;
  Ref<Label> RewardCaption;
  /// The clip's moving parts: rays that turn, a hero that bobs.
  Ref<RectTransform> Rays;
  Ref<RectTransform> Hero;
  /// Shown when the reward is earned.
  Ref<GameObject> EarnedBadge;

  /// Starts the clip. `closeAfter` >= 0 closes it by itself after that many seconds (the
  /// `--videos dismiss` player who gives up early).
  void Play(const RewardPreview& preview, float closeAfter, std::function<void()> onGranted,
            std::function<void()> onClosed);
  /// Closes the clip now (rewarded only if it had already been earned).
  void CloseVideo();
  bool IsClosed() const { return closed_; }

  void Update() override;
  /// The back key is read after every Update of the frame, so the panel manager's back
  /// handling sees the video still on screen and leaves the panels alone.
  void LateUpdate() override;

 private:
  void ShowTimeLeft();
  void Earn();

  std::function<void()> onGranted_;
  std::function<void()> onClosed_;
  Connection closeConnection_;
  double elapsed_ = 0.0;
  double earnedAt_ = -1.0;
  float closeAfter_ = -1.0f;
  bool closed_ = false;
};

}  // namespace pigmenta
