#pragma once
// ResourcesManager: the wallet, a component on the game root, found in the world's services. It is the only way play changes the gems and health in the game root's User,
// answers whether the player can pay, and announces each change through OnChangeResEvent.
//
// Every change reaches the save store before the call returns (the profile is written), so
// a kill never loses what was spent or earned. A reward paid for by a stamp or a counter is
// made inside a SaveManager::Transaction, so the profile and the stamp land in one commit.
//
// A purchase is IsHasRes(price) then RemoveRes(price). Changes that a flying-reward effect
// will show are made with Delay set: the wallet changes at once, the announcement comes when
// the icons land. Without a game root or a profile there is no wallet: reads give zero
// resources, changes log an error line and do nothing.
//
// Main thread only; listeners run synchronously inside the change that raised the event.

#include <cstdint>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace pigmenta {

struct UserProfile;

class ResourcesManager final : public Component {
  PG_COMPONENT(ResourcesManager)
 public:
  /// Raised after a change with the profile's current resource of the changed type (a zero
  /// resource of that type when the inventory has none). Counters subscribe when created and
  /// unsubscribe when destroyed.
  Event<const Resource&> OnChangeResEvent;
  /// Raised by AddWithEffect for a gain the player should see fly to its counter; the panel
  /// manager listens and flies the icons (the wallet never reaches for the display).
  Event<const Resource&> OnShowResEffectEvent;

  /// The first inventory entry of `type`, or a zero resource of that type (not added).
  Resource GetRes(ResType type) const;
  /// Adds `res`'s amount to its type; announces the change unless `delay`. Nothing for none.
  void AddRes(const Resource* res, bool delay = false);
  /// AddRes for each entry in order; nothing for none.
  void AddResList(const std::vector<Resource>* resList, bool delay = false);
  /// Takes `res`'s amount from its type and announces it; false (no change, no event) when
  /// the player holds less, for none and for a zero amount.
  bool RemoveRes(const Resource* res);
  /// RemoveRes for each entry in order, each deciding for itself; nothing for none.
  void RemoveResList(const std::vector<Resource>* resList);

  /// Adds health or gems; with `showVFX` the announcement waits for the flying icons, which
  /// the panel manager shows when there is one.
  void AddHealth(int32_t amount, bool showVFX) { AddWithEffect(ResType::HEALTH, amount, showVFX); }
  void AddGems(int32_t amount, bool showVFX) { AddWithEffect(ResType::GEMS, amount, showVFX); }
  void RemoveHealth(int32_t amount);
  void RemoveGems(int32_t amount);

  /// Whether the player can pay `res`: true for a zero amount (even of a type never held),
  /// otherwise the first entry of its type must hold at least that much. False for none.
  bool IsHasRes(const Resource* res) const;

 private:
  /// Writes the profile through the game root's save store.
  void SaveChange();
  /// The game root's profile, or nullptr (with an error line when `operation` is given).
  UserProfile* Profile(const char* operation) const;
  void AddWithEffect(ResType type, int32_t amount, bool showVFX);
};

}  // namespace pigmenta
