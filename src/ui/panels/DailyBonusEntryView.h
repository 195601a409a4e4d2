#pragma once
// DailyBonusEntryView: one day tile of the daily bonus panel. A taken day shows its tick; the
// day that can be taken now glows, pulses and answers one tap (the reward is taken, flies to
// its counter and the panel closes); days still to come keep the template's quieter look
// with their reward.
#include <functional>
#include <optional>
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PulseAnimation.h"

namespace pigmenta {

class DailyBonusEntryView final : public Component {
  PG_COMPONENT(DailyBonusEntryView)
 public:
  using ClickCallback = std::function<void()>;

  Ref<GameObject> GemsImage;
  Ref<GameObject> HealthImage;
  Ref<::pigmenta::Label> DayLabel;
  Ref<::pigmenta::Label> RewardLabel;
  Ref<::pigmenta::Button> Button;
  Ref<GameObject> DoneContainer;
  Ref<GameObject> CurrentBackgnd;
  Ref<GameObject> NextBackgnd;
  /// The attention pulse of today's tile.
  Ref<PulseAnimation> Animator;
  std::optional<Resource> Reward;
  int32_t Day = 0;

  /// Sets the tile up for `day` (counting from 1). `clickCallback` runs after today's
  /// reward was taken (the panel closes).
  void Init(int32_t day, const Resource* reward, bool isDone, bool isCanGet, ClickCallback clickCallback);
  /// Whether this tile is the one that can be taken now (and has not been yet).
  bool IsCanGet() const { return canGet_; }
  void OnDestroy() override;

 private:
  void ShowDone();
  void ShowRewardIcon(bool show);
  void OnClicked();

  bool canGet_ = false;
  ClickCallback clickCallback_;
  Connection clickConnection_;
};

}  // namespace pigmenta
