/*
 * Builds the achievement list once and then tracks which claim button should be tapped next. Init
 * sorts the records, makes and fills one entry view for each, and points FirstClaimButton at the
 * first claimable one. From then on the manager's claim event starts a routine that waits a frame
 * and scans entries_ again. A claim moves only FirstClaimButton: the entries keep the order they
 * got in Init.
 */
#include "ui/panels/AchievementsPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "state/AchievementProgressData.h"
#include "state/AchievementsManager.h"
#include "ui/panels/AchievementsEntryView.h"

namespace pigmenta {

PG_REFLECT(AchievementsPanel, PG_FIELD(CloseButton), PG_FIELD(EntryViewPrefab), PG_FIELD(Container), PG_FIELD(FirstClaimButton))
PG_EXPORT_COMPONENT(AchievementsPanel)

std::vector<const AchievementProgress*> AchievementsPanel::SortedForDisplay(const AchievementProgressData& progress) {
  // The list points into `progress`, so it is valid only while Daily and Permanent stay alive and
  // unchanged.
  std::vector<const AchievementProgress*> list;
  for (const AchievementProgress& each : progress.Daily) list.push_back(&each);
  for (const AchievementProgress& each : progress.Permanent) list.push_back(&each);
  // A record without Progress counts as unfinished; otherwise 3 of 5 is unfinished and 5 of 5 is
  // finished.
  const auto unfinished = [](const AchievementProgress* each) {
    return !each->Progress || each->Progress->I1 < each->Progress->I2;
  };
  // Two finished or two unfinished records compare as equal, which leaves them in list order.
  // Daily 1/3 and 3/3 with permanent 5/5 and 0/2 come out as 3/3, 5/5, 1/3, 0/2.
  std::stable_sort(list.begin(), list.end(), [&](const AchievementProgress* a, const AchievementProgress* b) {
    return !unfinished(a) && unfinished(b);
  });
  return list;
}

void AchievementsPanel::Init(const AchievementProgressData* achievementsProgress, CloseCallback closeCallback) {
  closeCallback_ = std::move(closeCallback);
  // Connected before the progress check, so that a panel with nothing to show can still be closed.
  if (Button* close = CloseButton.Get()) {
    closeConnection_ = close->OnClick.Connect([this] {
      if (closeCallback_) closeCallback_(this);
    });
  }
  if (!achievementsProgress) {
    LogError("{0} no achievement progress to show", GetGameObject().Name());
    return;
  }
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* parent = Container.Get();
  if (!library || !parent) return;
  for (const AchievementProgress* achiev : SortedForDisplay(*achievementsProgress)) {
    GameObject* object = library->Instantiate(EntryViewPrefab, GetWorld(), &parent->GetTransform());
    AchievementsEntryView* entry = object ? object->GetComponent<AchievementsEntryView>() : nullptr;
    // Every entry uses the same template, so one without the component ends the whole build; the
    // object just made is destroyed so it does not stay under the container.
    if (!entry) {
      LogError("{0} template {1} has no AchievementsEntryView", GetGameObject().Name(), EntryViewPrefab);
      if (object) GetWorld().Destroy(object);
      return;
    }
    entry->Init(*achiev);
    entries_.emplace_back(entry);
  }
  RefreshFirstClaim();
  if (AchievementsManager* manager = GetWorld().Services().Get<AchievementsManager>()) {
    // The claim of one entry runs before the next frame: the button to tap next follows it.
    claimedConnection_ = manager->AchievementClaimedEvent.Connect([this] { StartRoutine(RefreshNextFrame()); });
  }
}

Routine AchievementsPanel::RefreshNextFrame() {
  co_await NextFrame();
  RefreshFirstClaim();
}

void AchievementsPanel::RefreshFirstClaim() {
  // Cleared first, so the reference ends up empty when the scan finds no claimable entry.
  FirstClaimButton = nullptr;
  for (const Ref<AchievementsEntryView>& entry : entries_) {
    if (const AchievementsEntryView* view = entry.Get(); view && view->IsClaimable()) {
      FirstClaimButton = view->GetButton;
      return;
    }
  }
}

void AchievementsPanel::OnDestroy() {
  closeConnection_.Disconnect();
  claimedConnection_.Disconnect();
}

}  // namespace pigmenta
