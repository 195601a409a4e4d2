#include "state/HealthManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/Persistence.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {

PG_REFLECT(HealthManager, PG_FIELD(HealthSettings), PG_FIELD(IsInitialised))
PG_EXPORT_COMPONENT(HealthManager)

namespace {

SaveManager* GameSave(const World& world) { return world.Services().Get<SaveManager>(); }
ResourcesManager* GameWallet(const World& world) { return world.Services().Get<ResourcesManager>(); }

bool IsZero(const LocalDateTime& time) { return time == Persistence::kZeroDate; }

// The save store keeps stamps to the minute; the stamp kept here matches what it would read back.
LocalDateTime ToMinute(LocalDateTime time) {
  time.second = 0;
  return time;
}

}  // namespace

void HealthManager::Init(const HealthSettingsInfo& settings) {
  HealthSettings = settings;
  if (HealthSettings.TimeToRestoreSec <= 0) {
    LogError("{0} HealthSettings.TimeToRestoreSec is {1}; lives do not refill over time", GetGameObject().Name(),
             HealthSettings.TimeToRestoreSec);
  }
  if (HealthSettings.NumToRestore <= 0) {
    LogError("{0} HealthSettings.NumToRestore is {1}; one life is restored per interval", GetGameObject().Name(),
             HealthSettings.NumToRestore);
    HealthSettings.NumToRestore = 1;
  }
  CatchUp();
  IsInitialised = true;
}

bool HealthManager::CanRestore() const { return HealthSettings.TimeToRestoreSec > 0; }

LocalDateTime HealthManager::RestoreStartTime() const {
  if (const SaveManager* save = GameSave(GetWorld())) return save->RestoreHpStartTime();
  return localStamp_;
}

void HealthManager::SetRestoreStartTime(const LocalDateTime& time) {
  localStamp_ = ToMinute(time);
  if (SaveManager* save = GameSave(GetWorld())) save->SetRestoreHpStartTime(localStamp_);
}

int32_t HealthManager::CurrentHealth() const {
  const ResourcesManager* wallet = GameWallet(GetWorld());
  return wallet ? wallet->GetRes(ResType::HEALTH).Value() : 0;
}

int64_t HealthManager::GetTimeSecToRestoreHealth() const {
  const int64_t left = RestoreStartTime().ToSeconds() + HealthSettings.TimeToRestoreSec - GetWorld().Clock().NowSeconds();
  // A stamp ahead of a clock that was set back is kept (see CatchUp); the countdown still
  // never shows more than one interval.
  return std::min<int64_t>(left, HealthSettings.TimeToRestoreSec);
}

void HealthManager::StartRestoreHealth() {
  if (IsZero(RestoreStartTime())) SetRestoreStartTime(GetWorld().Clock().Now());
}

void HealthManager::RestoreHealth() {
  if (!CanRestore()) return;
  const int32_t health = CurrentHealth();
  const int64_t start = RestoreStartTime().ToSeconds();
  const int64_t intervals = IsZero(RestoreStartTime()) ? 0 : (GetWorld().Clock().NowSeconds() - start) / HealthSettings.TimeToRestoreSec;
  if (intervals <= 1) {
    // The interval ran out with the game open, as it should: NumToRestore lives, and the
    // next interval starts when the counter asks for it.
    Credit(HealthSettings.NumToRestore, Persistence::kZeroDate);
    return;
  }
  // The wall clock ran ahead of the countdown (a clock change, a long stop in the
  // background): every interval that passed counts, as a catch-up would have counted it.
  const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(HealthSettings.Max) - health);
  const int64_t owed = static_cast<int64_t>(HealthSettings.NumToRestore) + (intervals - 1);
  if (owed < room) {
    Credit(static_cast<int32_t>(owed),
           LocalDateTime::FromSeconds(start + intervals * static_cast<int64_t>(HealthSettings.TimeToRestoreSec)));
  } else {
    Credit(static_cast<int32_t>(std::max<int64_t>(room, HealthSettings.NumToRestore)), Persistence::kZeroDate);
  }
}

void HealthManager::StopRestoreHealth() { SetRestoreStartTime(Persistence::kZeroDate); }

void HealthManager::Credit(int32_t lives, const LocalDateTime& stamp) {
  // The stamp and the lives it pays land in one commit: a kill leaves both or neither.
  SaveManager::Transaction transaction(GameSave(GetWorld()));
  SetRestoreStartTime(stamp);
  if (ResourcesManager* wallet = GameWallet(GetWorld()); wallet && lives != 0) wallet->AddHealth(lives, false);
}

int32_t HealthManager::CatchUp() {
  const int32_t health = CurrentHealth();
  if (health >= HealthSettings.Max) {
    StopRestoreHealth();
    return 0;
  }
  if (!CanRestore()) return 0;
  const int64_t now = GetWorld().Clock().NowSeconds();
  const int64_t start = RestoreStartTime().ToSeconds();
  if (start > now) {
    // The clock was set back. Restarting the interval now would pay the whole gap once the
    // clock is set forward again; the stamp is kept instead, so the interval has the time
    // it had left once the clock is right, and meanwhile the countdown shows one interval
    // at most.
    LogWarning("{0} RestoreHpStartTime is ahead of the clock; the interval in progress keeps its time",
               GetGameObject().Name());
    return 0;
  }
  // A zero stamp counts as an enormous elapsed time: whole intervals since year 1 still fit
  // in 64 bits, and the count is clamped to the room left before it is narrowed.
  const int64_t interval = HealthSettings.TimeToRestoreSec;
  const int64_t intervals = (now - start) / interval;
  if (intervals <= 0) return 0;
  const int64_t room = static_cast<int64_t>(HealthSettings.Max) - health;
  if (intervals < room) {
    // The interval in progress keeps its phase.
    Credit(static_cast<int32_t>(intervals), LocalDateTime::FromSeconds(start + intervals * interval));
    return static_cast<int32_t>(intervals);
  }
  Credit(static_cast<int32_t>(room), Persistence::kZeroDate);
  return static_cast<int32_t>(room);
}

void HealthManager::OnApplicationPause(bool paused) {
  if (paused || !IsInitialised) return;
  CatchUp();
  OnCaughtUpEvent.Raise();
}

}  // namespace pigmenta
