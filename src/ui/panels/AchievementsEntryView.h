#pragma once
// AchievementsEntryView: one achievement in the achievements panel: its name, what it asks,
// the reward, a progress bar with "done/goal", and the claim button, which pulses and takes
// touches only once the goal is reached. A claimed achievement turns to its finished look;
// a permanent one with a further level shows that level's goal instead.
#include <string>
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PulseAnimation.h"

namespace pigmenta {

struct AchievementProgress;
class AchievementsManager;
class NeedClickButton;
class ResView;

class AchievementsEntryView final : public Component {
  PG_COMPONENT(AchievementsEntryView)
 public:
  /// "DestroyXPolygons" reads as colouring pieces to the player.
  static std::string LocaleKeyPart(const std::string& uid);

  Ref<Label> TitleLabel;
  Ref<Label> DescLabel;
  Ref<ResView> RewardView;
  Ref<Image> ProgressSlider;
  Ref<Label> ProgressLabel;
  Ref<GameObject> NotFinishedContainer;
  Ref<GameObject> FinishedContainer;
  Ref<Button> GetButton;
  Ref<CanvasGroup> GetButtonCG;
  Ref<PulseAnimation> GetButtonAnimator;
  /// The tint of a claimed entry's card.
  Color FinishedColor{0.85f, 0.95f, 0.85f, 1.0f};
  Ref<Image> CardImage;
  Ref<NeedClickButton> GetNeedClickButton;
  std::string UID;
  bool IsConsumed = false;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Shows `achiev`; a claimed one turns to its finished look a frame later.
  void Init(const AchievementProgress& achiev);
  /// Whether the claim button takes touches now.
  bool IsClaimable() const;

 private:
  Routine ShowFinishedNextFrame();
  void ShowFinished();
  void OnGetClicked();
  AchievementsManager* Manager() const;

  Connection getConnection_;
};

}  // namespace pigmenta
