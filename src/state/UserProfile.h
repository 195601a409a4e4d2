#pragma once
// UserProfile: the player's progress and wallet, held by the game root and persisted by the
// save store.

#include <vector>

#include "config/SharedTypes.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

struct UserProfile {
  int32_t CurrentLevel = 0;  // the configured level the player is on (from 1)
  int32_t TotalLevel = 0;    // the level number shown; grows with every completed level
  std::vector<Resource> Inventory;
  bool NeedTutor = false;

  /// A completed level: configured levels at or past the current one advance it.
  void LevelDone(int32_t levelNum, bool isRandom);
  /// Adds to the first entry of `type`, creating it when absent; 0 does nothing.
  void AddRes(ResType type, int32_t amount);
  /// Takes from the first entry of `type`; false (no change) when it holds less or is absent.
  bool RemoveRes(ResType type, int32_t amount);
  /// The first entry of `type`, or nullptr.
  Resource* Find(ResType type);
  const Resource* Find(ResType type) const;
};
PG_REFLECT(UserProfile, PG_FIELD(CurrentLevel), PG_FIELD(TotalLevel), PG_FIELD(Inventory), PG_FIELD(NeedTutor))

}  // namespace pigmenta
