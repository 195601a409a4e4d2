#pragma once
// AddShellsPanel: where the player gets more shells, in three layouts:
//  - the shell shop (template "AddShellsPanel"): after a failed level, or from the add
//    button during play. Offers are bought with gems as they are tapped (a second tap
//    refunds); continue hands the chosen ones to the level; the first offers may be videos.
//  - the replay offer ("InterstitialRewardPanel"): one kind for a video before a replay;
//    closing it restarts the level without the gift.
//  - the daily gift ("InterstitialRewardPanel"): one free kind at the start of play; it has
//    no close button, a tap puts the kind in the catapult.
// The caller's close callback runs once, as the close begins, unless the panel closes
// through its continue button or a finished video that already ran it.
#include <functional>
#include <string>
#include <vector>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PulseAnimation.h"
#include "ui/BasePanel.h"
#include "ui/VideoOffer.h"

namespace pigmenta {

class ShellView;

class AddShellsPanel final : public BasePanel {
  PG_COMPONENT(AddShellsPanel)
 public:
  /// The rewarded-video placement of the shell offers.
  static constexpr std::string_view AdPlacement = "ad_on_replay";
  /// Title keys of the replay and gift layouts.
  static constexpr std::string_view kReplayTitleKey = "SID_ADD_SHELLS_T";
  static constexpr std::string_view kGiftTitleKey = "SID_GIFT_SHELLS_T";
  static constexpr std::string_view kReplayHintKey = "SID_REPLAY_HINT";
  static constexpr std::string_view kFailTitleKey = "SID_ADDSHELLS_FAIL_TITLE";
  static constexpr std::string_view kFailHintKey = "SID_ADDSHELLS_FAIL_TEXT";
  /// Alpha of the continue button while nothing is chosen.
  static constexpr float kDimmedAlpha = 0.4f;
  using StartLevelCallbackType = std::function<void(const std::vector<std::string>&)>;

  /// The continue button of the shell-shop layout.
  Ref<Button> ReplayButton;
  /// Template name of one offer tile.
  std::string ShellViewPrefab = "ShellView";
  Ref<GameObject> Container;
  Ref<CanvasGroup> ButtonCanvasGroup;
  /// Pulses the continue button while shells are chosen.
  Ref<PulseAnimation> ButtonAnimator;
  Ref<Label> TitleLabel;
  /// The line under the title; the replay layout words it for its video, the gift layout
  /// hides it (its own line is SubPoint).
  Ref<Label> HintLabel;
  /// Decoration of the gift layout only.
  Ref<GameObject> SubPoint;
  /// The shell picked for a video.
  StrInt ShellStrInt;
  std::function<void()> CustomCloseCallback;
  StartLevelCallbackType StartLevelCallback;
  /// Uids of the shells chosen for gems, one entry per chosen offer.
  std::vector<std::string> ShellsToAddList;

  bool IsNeedRes() const override { return true; }

  /// The shell shop: `shells` for gems at `priceCoef`, the first `adsButtonsNum` as single
  /// shells for a video; `closeCallback` runs when the player declines.
  void Init(const std::vector<StrInt>& shells, float priceCoef, StartLevelCallbackType startLevel,
            std::function<void()> closeCallback, int32_t adsButtonsNum);
  /// The replay offer; `startLevel` restarts the level (on close, or after the video).
  void InitForReplay(const std::vector<StrInt>& shells, std::function<void()> startLevel);
  /// After a failed level: the title and hint say that the shells ran out and a life was
  /// taken (continuing gives it back).
  void ShowFailure();
  /// The daily gift; `startLevel` (may be empty) runs when the panel closes.
  void InitForSubGift(const std::vector<StrInt>& shells, std::function<void()> startLevel);

  /// A buy tile was chosen (`toAdd`) or unchosen.
  void OnBought(const std::string& shellId, bool toAdd);
  /// The continue button: the chosen shells go to the level, the close callback does not run.
  void OnContinue();
  /// The tiles made by the last Init.
  const std::vector<Ref<ShellView>>& Views() const { return views_; }

 protected:
  void OnCloseBegin() override;

 private:
  ShellView* MakeView();
  void BindClose();
  void FitOffers();
  void UpdateContinueButton();
  void OnVideoChosen(const StrInt& shell, Button* button);
  void OnVideoFinished(bool rewarded);
  void OnGiftChosen(const StrInt& shell, Button* button);

  std::vector<Ref<ShellView>> views_;
  bool skipCustomClose_ = false;
  VideoOffer video_;
  Connection replayConnection_;
  Connection closeConnection_;
};

}  // namespace pigmenta
