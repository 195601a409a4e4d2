/*
 * Manages a level's entries through a run: collects them, resets them, links them in pairs and
 * scales them in and out. Restart rebuilds the lists in a fixed order, because links are looked up
 * by position in Entries and need that list complete. It leaves entries and lines at scale 0, so
 * Appear has to follow before they can be seen. Collected bonuses are reported through
 * OnBonusClaimEvent, and each subscription ends with its first report until the next Restart.
 */
#include "level/LevelEntries.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "level/EntryLink.h"
#include "level/FLevelInfo.h"
#include "level/entries/Bonus.h"
#include "level/entries/C4.h"
#include "services/PoolExtensionMethods.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

constexpr float kGrowSeconds = 0.4f;
constexpr float kGrowDelay = 0.3f;

bool IsCharge(const LevelEntry* entry) { return entry && entry->Info.Type == EntryType::C4; }

}  // namespace

void LevelEntries::OnDestroy() { DestroyEntries(); }

void LevelEntries::DestroyEntries() {
  Entries.clear();
  // Has to come before Bonuses is cleared, since the walk finds the subscriptions to end through
  // that list.
  SubscribeToBonus(nullptr, false, true);
  Bonuses.clear();
}

void LevelEntries::Restart(const FLevelInfo* LInfo) {
  DestroyEntries();
  if (LInfo) {
    for (const Ref<LevelEntry>& entry : LInfo->LevelEntries) ActivateEntry(entry.Get());
  }
  SubscribeToBonus(nullptr, true, true);
  // Drops the references only; by EntryLink's contract a line returns to its pool by itself when
  // one of its entries ends play.
  Connections.clear();
  ManageEntriesConnections();
}

void LevelEntries::ActivateEntry(LevelEntry* LEObject) {
  if (!LEObject) return;
  // The position given here is what another entry's ConnectionIndex refers to; an empty reference
  // takes no position.
  Entries.emplace_back(LEObject);
  // Starts from nothing so that Appear can grow it.
  LEObject->GetTransform().SetLocalScale(Vec3(0.0f));
  // A retried level must play as designed: an entry resets what its last run used up
  // (a charge that blew is armed again).
  LEObject->OnEntriesRestart();
  ProcessBonusEntry(LEObject);
}

void LevelEntries::ProcessBonusEntry(LevelEntry* LEntry) {
  Bonus* bonus = LEntry ? LEntry->GetComponent<Bonus>() : nullptr;
  if (!bonus) return;
  bonus->InitInner();
  Bonuses.emplace_back(bonus);
}

// A given bonus is handled alone and the list flag is ignored. With null and the flag set, the
// method calls itself for each listed bonus, passing false so that it goes no deeper.
void LevelEntries::SubscribeToBonus(Bonus* BComp, bool bSubscribe, bool bUseInternalList) {
  if (BComp) {
    // Ending the old one first keeps one subscription per bonus however often a run subscribes.
    bonusConnections_.Remove(BComp);
    if (bSubscribe) {
      bonusConnections_.Add(BComp, BComp->OnBonusCollectEvent.Connect([this](Bonus* collected) { OnBonusCollectE(collected); }));
    }
    return;
  }
  if (!bUseInternalList) return;
  for (const Ref<Bonus>& ref : Bonuses) {
    if (Bonus* bonus = ref.Get()) SubscribeToBonus(bonus, bSubscribe, false);
  }
}

void LevelEntries::OnBonusCollectE(Bonus* BComp) {
  // Ended before the report goes out, so one bonus is claimed at most once in a run.
  SubscribeToBonus(BComp, false, false);
  OnBonusClaimEvent.Raise(BComp);
}

void LevelEntries::ManageEntriesConnections() {
  ConnectionMap alreadyConnected;
  for (size_t i = 0; i < Entries.size(); ++i) {
    ManageEntryConnection(static_cast<int32_t>(i), Entries[i].Get(), alreadyConnected);
  }
}

void LevelEntries::ManageEntryConnection(int32_t I1, LevelEntry* LEntry, ConnectionMap& AlreadyConnected) {
  if (!LEntry) return;
  const int32_t index = LEntry->Info.ConnectionIndex;
  // A negative index marks an entry without a partner.
  if (index < 0) return;
  LevelEntry* partner = GetEntryByIndex(index);
  // An entry naming itself links nothing (it would draw a line from a charge to itself).
  if (!partner || partner == LEntry || AreConnected(I1, index, AlreadyConnected)) return;
  LEntry->ConnectWith(partner);
  partner->ConnectWith(LEntry);
  // An entry that is not a charge is passed as null, which makes AddConnectionObject draw no line;
  // the two entries have still been told of each other.
  AddConnectionObject(IsCharge(LEntry) ? LEntry : nullptr, IsCharge(partner) ? partner : nullptr);
  // If entries 0 and 1 name each other, the first pass stores 0 with 1. At entry 1 the reversed
  // lookup finds that pair, so a single line is drawn.
  AlreadyConnected[I1].push_back(index);
}

bool LevelEntries::AreConnected(int32_t I1, int32_t I2, const ConnectionMap& AlreadyConnected) {
  const auto holds = [&AlreadyConnected](int32_t from, int32_t to) {
    const auto it = AlreadyConnected.find(from);
    return it != AlreadyConnected.end() && std::find(it->second.begin(), it->second.end(), to) != it->second.end();
  };
  return holds(I1, I2) || holds(I2, I1);
}

void LevelEntries::AddConnectionObject(LevelEntry* E1, LevelEntry* E2) {
  if (!E1 || !E2) return;
  GameObject* line = TheObjectPool::Get(Constants::OtherObjects::Connection);
  if (!line) return;
  EntryLink* link = line->GetComponent<EntryLink>();
  if (!link) {
    // An object without a link component cannot follow the entries, so it is given up instead of
    // being kept in Connections.
    ExtensionMethods::CustomDestroy(line);
    return;
  }
  link->Init(E1, E2);
  Connections.emplace_back(line);
  line->GetTransform().SetLocalScale(Vec3(0.0f));
}

LevelEntry* LevelEntries::GetEntryByIndex(int32_t Index) const {
  // The index comes from level data and may point past the list; null then means no link.
  if (Index < 0 || static_cast<size_t>(Index) >= Entries.size()) return nullptr;
  return Entries[static_cast<size_t>(Index)].Get();
}

void LevelEntries::Appear() {
  for (const Ref<LevelEntry>& ref : Entries) {
    LevelEntry* entry = ref.Get();
    if (!entry) continue;
    // Entries were switched off by FLevelInfo::InitEntriesData, so each is activated before it
    // grows.
    ExtensionMethods::CustomActivate(&entry->GetGameObject(), true);
    TweenScale(entry->GetTransform(), 1.0f, kGrowSeconds)
        .SetEase(Ease::OutBack)
        .SetDelay(kGrowDelay)
        .OnComplete([ref] {
          // Runs 0.7 s after the call, 0.3 s delay plus 0.4 s growth. The entry may be gone by
          // then, so the copied Ref is tested first.
          if (LevelEntry* grown = ref.Get()) grown->OnAppeared();
        });
  }
  for (const Ref<GameObject>& ref : Connections) {
    GameObject* line = ref.Get();
    if (!line) continue;
    ExtensionMethods::CustomActivate(line, true);
    TweenScale(line, 1.0f, kGrowSeconds).SetEase(Ease::OutBack).SetDelay(kGrowDelay);
  }
}

// Only shrinks entries and lines to scale 0; they stay active and listed, so a later Appear can
// grow them again.
void LevelEntries::Disappear() {
  for (const Ref<LevelEntry>& ref : Entries) {
    if (LevelEntry* entry = ref.Get()) {
      TweenScale(entry->GetTransform(), 0.0f, kGrowSeconds).SetEase(Ease::InBack).SetDelay(kGrowDelay);
    }
  }
  for (const Ref<GameObject>& ref : Connections) {
    if (GameObject* line = ref.Get()) TweenScale(line, 0.0f, kGrowSeconds).SetEase(Ease::InBack).SetDelay(kGrowDelay);
  }
}

}  // namespace pigmenta
