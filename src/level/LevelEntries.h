#pragma once
// LevelEntries: the placed entries of the level on screen, on the "Level" object beside
// Level. Each run (start of play, retry) re-registers the definition's entries, links them
// by their ConnectionIndex and draws a pooled line between each linked pair of charges;
// Appear grows them in and Disappear shrinks them away.

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/KeyedConnections.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class Bonus;
class FLevelInfo;

class LevelEntries final : public Component {
  PG_COMPONENT(LevelEntries)

 public:
  /// Entry index to the indices it has been linked with during one ManageEntriesConnections.
  using ConnectionMap = std::map<int32_t, std::vector<int32_t>>;

  /// Raised with the collected bonus when a bonus of this level is collected.
  Event<Bonus*> OnBonusClaimEvent;
  /// The active entries, in the order of the definition's LevelEntries; ConnectionIndex
  /// values index this list.
  std::vector<Ref<LevelEntry>> Entries;
  /// The objects of the connection lines made for this run.
  std::vector<Ref<GameObject>> Connections;
  /// The entries that carry a Bonus.
  std::vector<Ref<Bonus>> Bonuses;

  void OnDestroy() override;

  /// A new run: the entries of `LInfo` (may be null: no entries) registered at scale 0 in
  /// order, linked, with a fresh list of connection lines. Lines of an earlier run are
  /// left to go by themselves when one of their entries ends play.
  void Restart(const FLevelInfo* LInfo);
  /// Activates every entry and line and grows it to scale 1 (0.4 s, out-back, after 0.3 s);
  /// an entry's OnAppeared runs when its own tween ends.
  void Appear();
  /// Shrinks every entry and line to scale 0 (0.4 s, in-back, after 0.3 s); nothing is
  /// deactivated.
  void Disappear();
  /// Forgets the entries and bonuses; their objects are left as they are.
  void DestroyEntries();
  /// Registers `LEObject` (ignored when missing) for this run at local scale 0.
  void ActivateEntry(LevelEntry* LEObject);
  /// A bonus among the entries shows what it gives and joins Bonuses.
  void ProcessBonusEntry(LevelEntry* LEntry);
  /// (Un)subscribes to `BComp`'s collection; with no `BComp` and `bUseInternalList`, to
  /// that of every bonus in Bonuses.
  void SubscribeToBonus(Bonus* BComp, bool bSubscribe, bool bUseInternalList);
  /// A bonus was collected: it reports once per run, then OnBonusClaimEvent.
  void OnBonusCollectE(Bonus* BComp);

  /// Links every entry with the one its ConnectionIndex names, each pair once.
  void ManageEntriesConnections();
  void ManageEntryConnection(int32_t I1, LevelEntry* LEntry, ConnectionMap& AlreadyConnected);
  /// True when the map records I1 → I2 or I2 → I1.
  static bool AreConnected(int32_t I1, int32_t I2, const ConnectionMap& AlreadyConnected);
  /// A pooled "GO_Connection" line between two charges; nothing unless both are present.
  void AddConnectionObject(LevelEntry* E1, LevelEntry* E2);
  /// Entries[Index], or nullptr when the index is outside the list.
  LevelEntry* GetEntryByIndex(int32_t Index) const;

 private:
  // One subscription per bonus, ended when the bonus is collected or the entries go.
  KeyedConnections bonusConnections_;
};

PG_REFLECT(LevelEntries, PG_FIELD(Entries), PG_FIELD(Connections))

}  // namespace pigmenta
