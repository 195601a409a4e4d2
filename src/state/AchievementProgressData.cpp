/*
 * Finds achievement records by UID and compares them by value. Both lookups run through one linear
 * first-match search. Comparing two data sets descends through the records to their rewards, and
 * the order within each list counts.
 */
#include "state/AchievementProgressData.h"

#include <algorithm>
#include <cctype>

namespace pigmenta {
namespace {

bool SameReward(const std::optional<Resource>& a, const std::optional<Resource>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Past the first check both are present or both absent, so testing a alone guards both
  // dereferences.
  return !a || (a->Type == b->Type && a->Amount == b->Amount);
}

template <typename List>
auto* FirstWith(List& list, std::string_view uid) {
  const auto found = std::find_if(list.begin(), list.end(), [uid](const auto& each) { return each.UID == uid; });
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

bool AchievementProgress::Validate() const {
  // An empty UID counts as blank, since all_of is true on an empty range; the cast keeps isspace
  // defined for negative chars.
  const bool blank = std::all_of(UID.begin(), UID.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return !blank && Level >= 0 && Progress.has_value() && Reward.has_value();
}

bool AchievementProgress::operator==(const AchievementProgress& other) const {
  return UID == other.UID && Level == other.Level && Progress == other.Progress &&
         additionalInfo == other.additionalInfo && Consumed == other.Consumed && SameReward(Reward, other.Reward);
}

const AchievementProgress* AchievementProgressData::Find(std::string_view uid) const {
  if (const AchievementProgress* permanent = FirstWith(Permanent, uid)) return permanent;
  return FirstWith(Daily, uid);
}

AchievementProgress* AchievementProgressData::Find(std::string_view uid, bool* isDaily) {
  AchievementProgress* found = FirstWith(Permanent, uid);
  // The assignment inside the condition runs only after a miss in Permanent, so it cannot
  // overwrite a permanent hit.
  const bool daily = !found && (found = FirstWith(Daily, uid)) != nullptr;
  if (isDaily) *isDaily = daily;
  return found;
}

bool AchievementProgressData::operator==(const AchievementProgressData& other) const {
  return Permanent == other.Permanent && Daily == other.Daily && DailyGenerated == other.DailyGenerated;
}

}  // namespace pigmenta
