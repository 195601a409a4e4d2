#pragma once
// DailyBonusManager: the daily bonus cycle. Once per calendar day the player may take the
// next entry of the configured list (DailyBonusSettings.Entries); after the last entry the
// cycle starts again from the first. Days without a take do not break the cycle: the next
// take continues where the last one stopped, however long ago that was.
//
// A plain object the game root makes at start-up (before the settings are loaded, so the
// settings are read when they are needed) and registers in the world's services, where the
// daily bonus panel and the shop's daily bonus box find it. The position and the time of the
// last take live in the save store ("DailyBonusCount", "DailyBonusLastTaken"); without one
// they live only here. It never opens a panel: DailyBonusTakenEvent tells whoever shows it.
//
// Main thread only.

#include <cstdint>

#include "config/SettingsRecords.h"
#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

class ConfigManager;
class ResourcesManager;
class SaveManager;

class DailyBonusManager {
 public:
  /// The collaborators are looked up on each use, so any of them may be missing (tests) or
  /// go away; `clock` must outlive this object (it is the world's).
  DailyBonusManager(const WallClock& clock, Ref<SaveManager> save, Ref<ResourcesManager> wallet,
                    Ref<ConfigManager> config);

  /// Raised after a bonus was taken.
  Event<> DailyBonusTakenEvent;

  /// Reads the stored position (0 when absent). Called once right after construction.
  void Init();
  /// Bonuses taken in the current cycle; the next bonus is Entries[DailyBonusCount()]. A
  /// stored position outside the configured list reads as 0 (with a warning line, once).
  int32_t DailyBonusCount() const;
  /// True when no bonus has been taken yet on the current calendar day (never counts as
  /// long ago). A last take dated after today (the clock was set back) waits for that day.
  bool IsCanTakeDailyBonus() const;
  /// Advances the cycle (wrapping after the last entry), stores it and the time of the take,
  /// adds `reward` to the wallet without announcing it (the caller flies the icons), then
  /// raises DailyBonusTakenEvent. Nothing for no reward. It does not ask IsCanTakeDailyBonus:
  /// the panel offers today's entry only when that is true.
  void TakeDailyBonus(const Resource* reward);
  /// Back to the first day, never taken.
  void ResetDailyBonus();

  /// The reward the next take pays, or nullptr without settings or entries.
  const Resource* NextReward() const;
  /// The time of the last take (the zero date when never).
  LocalDateTime LastTaken() const;
  /// Seconds until the next bonus can be taken (the next midnight after the last take); 0
  /// when one can be taken now.
  int64_t SecondsToNextBonus() const;
  /// The daily bonus settings, or nullptr while they are not loaded.
  const DailyBonusSettings* Settings() const;

 private:
  int32_t NumEntries() const;
  void Store(int32_t count, const LocalDateTime& lastTaken);

  const WallClock& clock_;
  Ref<SaveManager> save_;
  Ref<ResourcesManager> wallet_;
  Ref<ConfigManager> config_;
  int32_t count_ = 0;
  // Without a save store the last take is kept here.
  LocalDateTime localLastTaken_{};
  mutable bool reportedOutOfRange_ = false;
};

}  // namespace pigmenta
