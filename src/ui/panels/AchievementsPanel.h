#pragma once
// AchievementsPanel: the full-screen list of today's daily achievements and the permanent
// ones, those waiting to be claimed first (each group in its daily-then-permanent order).
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "ui/Panel.h"

namespace pigmenta {

struct AchievementProgress;
struct AchievementProgressData;
class AchievementsEntryView;

class AchievementsPanel final : public Panel {
  PG_COMPONENT(AchievementsPanel)
 public:
  using CloseCallback = std::function<void(Panel*)>;

  Ref<Button> CloseButton;
  /// Template name of one entry.
  std::string EntryViewPrefab = "AchievementsEntryView";
  /// Parent of the entries (a scroll view's content).
  Ref<GameObject> Container;
  /// The claim button of the first entry waiting to be claimed; empty when none waits.
  Ref<Button> FirstClaimButton;

  bool IsPopup() const override { return false; }
  bool IsNeedRes() const override { return true; }

  /// One entry per achievement of `achievementsProgress` (none: an empty list with an error
  /// line); `closeCallback` (when given) runs with this panel on the close button.
  void Init(const AchievementProgressData* achievementsProgress, CloseCallback closeCallback);
  /// The order the entries are shown in: finished ones first, stable otherwise.
  static std::vector<const AchievementProgress*> SortedForDisplay(const AchievementProgressData& progress);
  const std::vector<Ref<AchievementsEntryView>>& Entries() const { return entries_; }
  /// Points FirstClaimButton at the first entry that can be claimed now.
  void RefreshFirstClaim();
  void OnDestroy() override;

 private:
  Routine RefreshNextFrame();

  CloseCallback closeCallback_;
  std::vector<Ref<AchievementsEntryView>> entries_;
  Connection closeConnection_;
  Connection claimedConnection_;
};

}  // namespace pigmenta
