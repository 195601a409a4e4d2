/*
 * Lays out the block of days that contains the next one to take, one tile per day. The short Init
 * looks up the manager and its settings and passes them to the longer one, which works out the
 * block, makes the tiles and notes the takeable one in TodayButton. The close button and a taken
 * day both go through RequestClose, so the owner's callback decides how the panel goes away.
 */
#include "ui/panels/DailyBonusPanel.h"

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "state/DailyBonusManager.h"
#include "ui/panels/DailyBonusEntryView.h"

namespace pigmenta {

PG_REFLECT(DailyBonusPanel, PG_FIELD(CloseButton), PG_FIELD(DailyBonusEntryViewPrefab),
           PG_FIELD(DailyBonusEntryContainer), PG_FIELD(TodayButton))
PG_EXPORT_COMPONENT(DailyBonusPanel)

void DailyBonusPanel::Init(CloseCallback closeCallback) {
  const DailyBonusManager* bonus = GetWorld().Services().Get<DailyBonusManager>();
  // A missing manager is passed on as null, so the other Init still connects the close button and
  // logs the error.
  Init(bonus, bonus ? bonus->Settings() : nullptr, std::move(closeCallback));
}

void DailyBonusPanel::Init(const DailyBonusManager* bonus, const DailyBonusSettings* settings,
                           CloseCallback closeCallback) {
  closeCallback_ = std::move(closeCallback);
  if (Button* close = CloseButton.Get()) closeConnection_ = close->OnClick.Connect([this] { RequestClose(); });
  if (!bonus || !settings) {
    LogError("{0} the daily bonus or its settings are missing; no days to show", GetGameObject().Name());
    return;
  }
  const bool canTake = bonus->IsCanTakeDailyBonus();
  const int32_t numEntries = static_cast<int32_t>(settings->Entries.size());
  const int32_t displayDays = settings->DisplayDays;
  const int32_t taken = bonus->DailyBonusCount();
  // Also keeps the remainder below from dividing by zero.
  if (displayDays <= 0 || numEntries <= 0) return;
  // The block of DisplayDays days that holds the next day to take (day taken + 1).
  const int32_t offset = taken % displayDays;
  for (int32_t i = 0; i < displayDays; ++i) {
    // With 9 days taken and 7 displayed, offset is 2 and the tiles run from day 8 to day 14; the
    // one at i = 2 is day 10, the next to take. With 7 taken, offset is 0 and the block again
    // starts at day 8.
    const int32_t day = taken + i - offset + 1;
    // The last block may be short: with 10 entries the example stops after day 10.
    if (day > numEntries) break;
    DailyBonusEntryView* entry = MakeEntry();
    if (!entry) break;
    // Days count from 1 and entries from 0, so day 10 reads Entries[9].
    const Resource& reward = settings->Entries[static_cast<size_t>((day - 1) % numEntries)];
    // Days up to `taken` are done. The tile at offset is takeable only if the manager allows it
    // now; otherwise it looks like a day to come.
    entry->Init(day, &reward, day <= taken, i == offset && canTake, [this] { RequestClose(); });
    if (entry->IsCanGet()) TodayButton = entry->Button;
  }
}

DailyBonusEntryView* DailyBonusPanel::MakeEntry() {
  auto* library = GetWorld().Services().Get<TemplateLibrary>();
  GameObject* parent = DailyBonusEntryContainer.Get();
  if (!library || !parent) return nullptr;
  GameObject* object = library->Instantiate(DailyBonusEntryViewPrefab, GetWorld(), &parent->GetTransform());
  DailyBonusEntryView* entry = object ? object->GetComponent<DailyBonusEntryView>() : nullptr;
  // Only tiles with the component reach entries_; a failed object is destroyed, and the null
  // result ends the caller's loop.
  if (!entry) {
    LogError("{0} template {1} has no DailyBonusEntryView", GetGameObject().Name(), DailyBonusEntryViewPrefab);
    if (object) GetWorld().Destroy(object);
    return nullptr;
  }
  entries_.emplace_back(entry);
  return entry;
}

void DailyBonusPanel::RequestClose() {
  // A second request while the panel closes behind the overlay is dropped by the panel
  // manager's busy flag.
  if (closeCallback_) closeCallback_(this);
}

void DailyBonusPanel::OnDestroy() { closeConnection_.Disconnect(); }

}  // namespace pigmenta
