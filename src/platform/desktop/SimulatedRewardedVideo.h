#pragma once
// SimulatedRewardedVideo: the desktop's rewarded-video network. A "video" loads a moment
// after it is asked for and plays as a full-screen overlay (the template
// "RewardedVideoOverlay", see SimulatedVideoOverlay) with a countdown and the promised
// reward; watching to the end earns it, closing early does not. `--videos` picks how the
// network behaves:
//   ready    every load succeeds (the default)
//   none     no video ever loads (each load fails with "no fill")
//   dismiss  videos load, and the player closes each one early
// Notifications reach the listener from Poll and from the overlay's own frame, always on
// the main thread.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "platform/PlatformServices.h"

namespace pigmenta {

class World;
class SimulatedVideoOverlay;

class SimulatedRewardedVideo final : public RewardedVideoNetwork {
 public:
  enum class Mode { Ready, None, Dismiss };
  static constexpr std::string_view kOverlayTemplate = "RewardedVideoOverlay";
  /// Game seconds a load takes.
  static constexpr double kLoadSeconds = 1.5;
  /// Game seconds after which the `dismiss` player closes the video.
  static constexpr float kDismissAfterSeconds = 1.5f;
  /// Error codes as networks report them.
  static constexpr int kNoFill = 204;
  static constexpr int kCannotDisplay = 500;

  SimulatedRewardedVideo(World& world, Mode mode) : world_(world), mode_(mode) {}
  /// "ready", "none" or "dismiss"; nothing for anything else.
  static std::optional<Mode> ParseMode(std::string_view text);

  void Initialize(const std::string& key, RewardedVideoListener* listener) override;
  void SetListener(RewardedVideoListener* listener) override { listener_ = listener; }
  void Load() override;
  bool IsLoaded() const override { return loaded_; }
  bool IsShowing() const override;
  void Show(const std::string& placement, const RewardPreview& preview) override;
  void Poll(double seconds) override;

  Mode GetMode() const { return mode_; }
  int ShownCount() const { return shown_; }

 private:
  void OnGranted(const std::string& unit);
  void OnClosed(const std::string& unit);

  World& world_;
  Mode mode_;
  RewardedVideoListener* listener_ = nullptr;
  bool initialized_ = false;
  double loadLeft_ = -1.0;  // < 0: no load running
  bool loaded_ = false;
  int units_ = 0;
  std::string unit_;
  Ref<SimulatedVideoOverlay> overlay_;
  int shown_ = 0;
};

}  // namespace pigmenta
