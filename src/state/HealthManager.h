#pragma once
// HealthManager: the refill of lives over time, a component on the game root, found in the
// world's services. One persisted stamp ("RestoreHpStartTime", kept to the minute by
// the save store) marks the start of the interval in progress; the zero date means no refill
// runs. Whenever the game starts or comes back to the foreground every interval that passed
// meanwhile is credited, one life each, never above the configured maximum.
//
// The countdown itself belongs to the health counter (HealthUI): it asks this manager how long
// is left and for the life when the time has run out.
//
// Without a save store the stamp lives only in this component (tests, stripped scenes); without
// a wallet nothing is credited. Main thread only.

#include <cstdint>

#include "config/SettingsRecords.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

class HealthManager final : public Component {
  PG_COMPONENT(HealthManager)
 public:
  /// Set by Init. An interval or a refill step of zero or less is refused there.
  HealthSettingsInfo HealthSettings;
  /// Init has run; before that, coming back to the foreground does nothing.
  bool IsInitialised = false;

  /// Keeps `settings`, credits the time spent away, and from then on does so on every return
  /// to the foreground. Called once at start-up after the profile exists.
  void Init(const HealthSettingsInfo& settings);
  /// Seconds from now to the end of the interval in progress (stamp + interval − now, and
  /// never more than one interval); negative when it is overdue, hugely negative with no
  /// refill running.
  int64_t GetTimeSecToRestoreHealth() const;
  /// Starts an interval now (to the minute) unless one is running.
  void StartRestoreHealth();
  /// The interval ran out with the game open: ends it and adds NumToRestore lives (announced).
  /// When the wall clock shows that more intervals have passed (it jumped ahead while the
  /// game ran), each further one adds a life as the catch-up would, up to the maximum.
  void RestoreHealth();
  /// Ends the refill: the stamp becomes the zero date.
  void StopRestoreHealth();
  /// Credits whole intervals since the stamp (see the header comment); the lives added.
  /// A stamp ahead of the clock (the clock was set back) is kept as it is and credits
  /// nothing until the clock passes it, so setting the clock back and forward pays nothing.
  int32_t CatchUp();
  /// False when the settings give no usable interval: the counter then shows no countdown.
  bool CanRestore() const;
  /// The stamp as stored (the zero date when no refill runs).
  LocalDateTime RestoreStartTime() const;

  void OnApplicationPause(bool paused) override;

  /// Raised when the game comes back to the foreground and the lives have caught up: the
  /// counters re-read the wallet and re-anchor their countdown on the stamp.
  Event<> OnCaughtUpEvent;

 private:
  void SetRestoreStartTime(const LocalDateTime& time);
  /// Stores `stamp` and adds `lives` in one commit.
  void Credit(int32_t lives, const LocalDateTime& stamp);
  int32_t CurrentHealth() const;

  // The stamp when there is no save store to keep it.
  LocalDateTime localStamp_{};
};

}  // namespace pigmenta
