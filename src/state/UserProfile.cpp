#include "state/UserProfile.h"

#include <algorithm>
#include <limits>

namespace pigmenta {

void UserProfile::LevelDone(int32_t levelNum, bool isRandom) {
  // A stored profile may hold any number; the counts stop at the top instead of wrapping.
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  if (!isRandom && levelNum >= CurrentLevel && CurrentLevel < kTop) ++CurrentLevel;
  if (TotalLevel < kTop) ++TotalLevel;
}

Resource* UserProfile::Find(ResType type) {
  for (Resource& resource : Inventory) {
    if (resource.Type == type) return &resource;
  }
  return nullptr;
}

const Resource* UserProfile::Find(ResType type) const { return const_cast<UserProfile*>(this)->Find(type); }

void UserProfile::AddRes(ResType type, int32_t amount) {
  if (amount == 0) return;
  if (Resource* existing = Find(type)) {
    existing->Add(amount);
    return;
  }
  Resource fresh;
  fresh.Type = type;
  fresh.Add(amount);
  Inventory.push_back(fresh);
}

bool UserProfile::RemoveRes(ResType type, int32_t amount) {
  if (amount == 0) return false;
  Resource* existing = Find(type);
  if (!existing || !existing->Has(amount)) return false;
  // A negative amount adds; in 64 bits, so it can never wrap round.
  const int64_t rest = static_cast<int64_t>(existing->Amount->I1) - amount;
  existing->Amount->I1 = static_cast<int32_t>(std::clamp<int64_t>(rest, 0, Resource::kUnbounded));
  existing->ClampRess();
  return true;
}

}  // namespace pigmenta
