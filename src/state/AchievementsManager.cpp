#include "state/AchievementsManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {

PG_REFLECT(AchievementsManager, PG_FIELD(SaveStore), PG_FIELD(Wallet))
PG_EXPORT_COMPONENT(AchievementsManager)

namespace {
using Controller = AchievementController;

// Mixes the clock's seconds into a seed, so two starts on different days draw differently.
uint64_t ClockSeed(int64_t seconds) {
  uint64_t z = static_cast<uint64_t>(seconds) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void AchievementsManager::Init(const AchievementSettings& settings, const AchievementProgressData* progress) {
  World& world = GetWorld();
  const uint64_t seed = world.Rng().SeedChosen() ? world.Rng().NextU64() : ClockSeed(world.Clock().NowSeconds());
  controller_ = std::make_unique<AchievementController>(world.Clock(), seed);
  controller_->Init(settings, progress);
  Save();
}

void AchievementsManager::CheckTimeAchievements() {
  SaveManager* save = SaveStore.Get();
  if (!controller_ || !save) return;
  // The day's stamps and the counters they move reach the disk together: a kill between
  // them would lose today's step for good, or count it twice.
  SaveManager::Transaction transaction(save);
  const LocalDateTime now = GetWorld().Clock().Now();
  // The zero date lies thousands of years back: a first start is a broken streak.
  const int64_t days = now.DayNumber() - save->LastPlayDate().DayNumber();
  if (days == 1) {
    UpdateProgress(Controller::kPlayXDaysInRow, 1, false);
    const int32_t streak = save->AchievWeekStreak() + 1;
    if (streak >= kStartsPerWeekInRow) {
      UpdateProgress(Controller::kPlayXWeeksInRow, 1, false);
      save->SetAchievWeekStreak(0);
    } else {
      save->SetAchievWeekStreak(streak);
    }
  } else if (days >= 2) {
    UpdateProgress(Controller::kPlayXDaysInRow, 0, true);
    UpdateProgress(Controller::kPlayXWeeksInRow, 0, true);
    save->SetAchievWeekStreak(0);
  }
  save->SetLastPlayDate(now);
  Save();
}

void AchievementsManager::Save() {
  if (SaveManager* save = SaveStore.Get()) save->SetAchievementProgressData(GetProgress());
}

AchievementProgressData* AchievementsManager::GetProgress() {
  return controller_ ? &controller_->Progress() : nullptr;
}

AchievementProgress* AchievementsManager::FindAchievementProgress(std::string_view uid) {
  return controller_ ? controller_->FindAchievementProgress(uid) : nullptr;
}

bool AchievementsManager::UpdateProgress(std::string_view uid, int32_t value, bool set) {
  if (!controller_ || !controller_->UpdateProgress(uid, value, set)) return false;
  AchievementFinishEvent.Raise();
  return true;
}

void AchievementsManager::UpdateProgressIfLess(std::string_view uid, int32_t value, int32_t progressValue) {
  const AchievementProgress* record = FindAchievementProgress(uid);
  if (record && progressValue < record->additionalInfo) UpdateProgress(uid, value, false);
}

void AchievementsManager::ClaimReward(std::string_view uid) {
  const AchievementProgress* record = FindAchievementProgress(uid);
  if (!record || record->Consumed || !record->Progress || !record->Reward ||
      record->Progress->I1 < record->Progress->I2) {
    return;
  }
  const Resource reward = *record->Reward;  // the record changes level below
  {
    // The claim (in the progress file) and its reward (in the profile) land in one commit: a
    // kill leaves the achievement claimable and unpaid, or claimed and paid.
    SaveManager::Transaction transaction(SaveStore.Get());
    if (!controller_->ClaimReward(uid)) return;
    if (ResourcesManager* wallet = Wallet.Get()) {
      wallet->AddRes(&reward, true);
    } else {
      LogError("{0} ClaimReward {1}: no wallet; the reward is lost", GetGameObject().Name(), uid);
    }
    Save();
  }
  AchievementClaimedEvent.Raise();
}

int32_t AchievementsManager::CountClaimable() const {
  if (!controller_) return 0;
  const AchievementProgressData& data = controller_->Progress();
  int32_t count = 0;
  for (const auto* list : {&data.Daily, &data.Permanent}) {
    for (const AchievementProgress& each : *list) {
      if (!each.Consumed && each.Progress && each.Progress->I1 >= each.Progress->I2) ++count;
    }
  }
  return count;
}

void AchievementsManager::SubscribeToEvents(Event<>& levelStart, LevelProgressEvent& levelProgress, bool isSubscribe) {
  levelStartConnection_.Disconnect();
  levelProgressConnection_.Disconnect();
  if (!isSubscribe) return;
  levelStartConnection_ = levelStart.Connect([this] { OnLevelStart(); });
  levelProgressConnection_ = levelProgress.Connect(
      [this](float progress, int32_t shots, int32_t destroyed) { OnLevelProgress(progress, shots, destroyed); });
}

void AchievementsManager::OnLevelStart() { UpdateProgress(Controller::kPlayXTimes, 1, false); }

void AchievementsManager::OnLevelProgress(float progress, int32_t numShotsMade, int32_t numPolygonsDestroyed) {
  if (progress >= 1.0f) {
    UpdateProgress(Controller::kCompleteXLevels, 1, false);
    UpdateProgressIfLess(Controller::kCompleteLevelLessXMoves, 1, numShotsMade);
  }
  UpdateProgress(Controller::kDestroyXPolygons, numPolygonsDestroyed, false);
}

void AchievementsManager::OnDestroy() {
  // The level controller's events skip a handler whose owner is gone; the registry must too.
  ServiceRegistry& services = GetWorld().Services();
  if (services.Get<AchievementsManager>() == this) services.Remove<AchievementsManager>();
}

}  // namespace pigmenta
