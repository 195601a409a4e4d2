#pragma once
// The achievement progress record: what the achievements keep between runs, stored whole by
// the save store in "AchievementProgressData.bytes" (CBOR of the reflected fields). Only the
// data lives here; the rules that change it belong to the achievements controller.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/reflect/Reflect.h"
#include "engine/time/WallClock.h"
#include "state/DateTimeField.h"

namespace pigmenta {

/// One achievement's state.
struct AchievementProgress {
  std::string UID;                  // matches AchievementInfo.UID of the settings
  int32_t Level = 0;                // index into the settings' Levels (0 for daily ones)
  std::optional<IntInt> Progress;   // I1 = count so far, I2 = goal of the current level
  int32_t additionalInfo = 0;       // the shot limit of "CompleteLevelLessXMoves", else 0
  bool Consumed = false;            // the current level's reward has been claimed
  std::optional<Resource> Reward;   // the reward of the current level

  /// An empty record (no progress, no reward: Validate is false until they are set).
  AchievementProgress() = default;
  /// A fresh record for `uid` with progress (0, 0).
  explicit AchievementProgress(std::string uid) : UID(std::move(uid)), Progress(IntInt{}) {}

  /// UID not blank, Level >= 0, Progress and Reward present. A stored record that fails
  /// this is not to be trusted as an index into the settings.
  bool Validate() const;
  bool operator==(const AchievementProgress&) const;
};
PG_REFLECT(AchievementProgress, PG_FIELD(UID), PG_FIELD(Level), PG_FIELD(Progress), PG_FIELD(additionalInfo),
           PG_FIELD(Consumed), PG_FIELD(Reward))

/// Everything the achievements remember.
struct AchievementProgressData {
  std::vector<AchievementProgress> Permanent;
  std::vector<AchievementProgress> Daily;
  LocalDateTime DailyGenerated;  // when the daily list was last drawn; the zero date at first

  /// The first record of Permanent with `uid`, else the first of Daily, else nullptr; a UID
  /// in both lists resolves to the permanent one. The pointer lives until the lists change.
  AchievementProgress* Find(std::string_view uid) { return Find(uid, nullptr); }
  const AchievementProgress* Find(std::string_view uid) const;
  /// The same, and `isDaily` (when given) says which list the record came from (false when
  /// none was found).
  AchievementProgress* Find(std::string_view uid, bool* isDaily);

  bool operator==(const AchievementProgressData&) const;
};
PG_REFLECT(AchievementProgressData, PG_FIELD(Permanent), PG_FIELD(Daily), PG_FIELD(DailyGenerated))

}  // namespace pigmenta
