#include "state/DailyBonusManager.h"

#include <algorithm>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "state/Persistence.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {
namespace {
constexpr int64_t kSecondsPerDay = 86400;

// The save store keeps stamps to the minute; the stamp kept here matches what it reads back.
LocalDateTime ToMinute(LocalDateTime time) {
  time.second = 0;
  return time;
}
}  // namespace

DailyBonusManager::DailyBonusManager(const WallClock& clock, Ref<SaveManager> save, Ref<ResourcesManager> wallet,
                                     Ref<ConfigManager> config)
    : clock_(clock), save_(std::move(save)), wallet_(std::move(wallet)), config_(std::move(config)) {}

void DailyBonusManager::Init() {
  if (const SaveManager* save = save_.Get()) count_ = save->DailyBonusCount();
}

const DailyBonusSettings* DailyBonusManager::Settings() const {
  const ConfigManager* config = config_.Get();
  return config && config->DailyBonusSettings ? &*config->DailyBonusSettings : nullptr;
}

int32_t DailyBonusManager::NumEntries() const {
  const DailyBonusSettings* settings = Settings();
  return settings ? static_cast<int32_t>(settings->Entries.size()) : 0;
}

int32_t DailyBonusManager::DailyBonusCount() const {
  // The settings may have shrunk since the position was stored (or the store was edited):
  // an index past the list would pay nothing, so the cycle starts over.
  const int32_t entries = NumEntries();
  if (entries > 0 && count_ >= entries) {
    if (!reportedOutOfRange_) {
      LogWarning("DailyBonusCount {0} is outside the {1} daily bonus entries; the cycle starts over", count_,
                 entries);
      reportedOutOfRange_ = true;
    }
    return 0;
  }
  return count_;
}

LocalDateTime DailyBonusManager::LastTaken() const {
  if (const SaveManager* save = save_.Get()) return save->DailyBonusLastTaken();
  return localLastTaken_;
}

bool DailyBonusManager::IsCanTakeDailyBonus() const {
  return clock_.Now().DayNumber() - LastTaken().DayNumber() >= 1;
}

int64_t DailyBonusManager::SecondsToNextBonus() const {
  if (IsCanTakeDailyBonus()) return 0;
  const int64_t nextMidnight = (LastTaken().DayNumber() + 1) * kSecondsPerDay;
  return std::max<int64_t>(0, nextMidnight - clock_.NowSeconds());
}

const Resource* DailyBonusManager::NextReward() const {
  const DailyBonusSettings* settings = Settings();
  if (!settings || settings->Entries.empty()) return nullptr;
  return &settings->Entries[static_cast<size_t>(DailyBonusCount())];
}

void DailyBonusManager::TakeDailyBonus(const Resource* reward) {
  if (!reward) return;
  // The cycle's step and the gems it pays reach the disk in one commit: a kill between them
  // would leave the day taken and its reward gone.
  SaveManager::Transaction transaction(save_.Get());
  int32_t next = DailyBonusCount() + 1;
  if (next >= NumEntries()) next = 0;
  Store(next, clock_.Now());
  if (ResourcesManager* wallet = wallet_.Get()) {
    wallet->AddRes(reward, true);
  } else {
    LogError("DailyBonusManager: no wallet; the daily bonus of {0} is lost", reward->Value());
  }
  DailyBonusTakenEvent.Raise();
}

void DailyBonusManager::ResetDailyBonus() { Store(0, Persistence::kZeroDate); }

void DailyBonusManager::Store(int32_t count, const LocalDateTime& lastTaken) {
  count_ = count;
  localLastTaken_ = ToMinute(lastTaken);
  if (SaveManager* save = save_.Get()) {
    save->SetDailyBonusCount(count_);
    save->SetDailyBonusLastTaken(localLastTaken_);
  }
}

}  // namespace pigmenta
