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
  return RestoreStartTime().ToSeconds() + HealthSettings.TimeToRestoreSec - GetWorld().Clock().NowSeconds();
}

void HealthManager::StartRestoreHealth() {
  if (IsZero(RestoreStartTime())) SetRestoreStartTime(GetWorld().Clock().Now());
}

void HealthManager::RestoreHealth() {
  StopRestoreHealth();
  if (ResourcesManager* wallet = GameWallet(GetWorld())) wallet->AddHealth(HealthSettings.NumToRestore, false);
}

void HealthManager::StopRestoreHealth() { SetRestoreStartTime(Persistence::kZeroDate); }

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
    // The stamp lies ahead of the clock (the device's clock was set back): waiting for it
    // could take days, so the interval starts again now.
    LogWarning("{0} RestoreHpStartTime is ahead of the clock; the refill starts again now", GetGameObject().Name());
    SetRestoreStartTime(GetWorld().Clock().Now());
    return 0;
  }
  // A zero stamp counts as an enormous elapsed time: whole intervals since year 1 still fit
  // in 64 bits, and the count is clamped to the room left before it is narrowed.
  const int64_t interval = HealthSettings.TimeToRestoreSec;
  const int64_t intervals = (now - start) / interval;
  if (intervals <= 0) return 0;
  const int64_t room = static_cast<int64_t>(HealthSettings.Max) - health;
  int32_t credited = 0;
  if (intervals < room) {
    credited = static_cast<int32_t>(intervals);
    // The interval in progress keeps its phase.
    SetRestoreStartTime(LocalDateTime::FromSeconds(start + intervals * interval));
  } else {
    credited = static_cast<int32_t>(room);
    StopRestoreHealth();
  }
  if (ResourcesManager* wallet = GameWallet(GetWorld())) wallet->AddHealth(credited, false);
  return credited;
}

void HealthManager::OnApplicationPause(bool paused) {
  if (paused || !IsInitialised) return;
  CatchUp();
  OnCaughtUpEvent.Raise();
}

}  // namespace pigmenta
