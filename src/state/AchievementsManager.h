#pragma once
// AchievementsManager: the achievements' front, a component on the game root reached as the
// game root's AchievManager and through the world's services. It turns the level
// controller's events and the days the game is started on into the six counters, pays the
// rewards the player claims and announces both, so the panels and the badge can follow
// without it knowing them. The rules themselves live in AchievementController.
//
// The game root wires the save store and the wallet; without them progress is kept only in
// memory and claims pay nothing (with an error line). Main thread only; the level handlers
// run inside the level controller's raise.

#include <cstdint>
#include <memory>
#include <string_view>

#include "config/SettingsRecords.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "state/AchievementController.h"

namespace pigmenta {

class ResourcesManager;
class SaveManager;

class AchievementsManager final : public Component {
  PG_COMPONENT(AchievementsManager)
 public:
  using LevelProgressEvent = Event<float, int32_t, int32_t>;
  /// A week in a row takes this many starts on consecutive days.
  static constexpr int32_t kStartsPerWeekInRow = 8;

  Ref<SaveManager> SaveStore;
  Ref<ResourcesManager> Wallet;
  /// Raised when an update finds an achievement at or past its goal / after a claim.
  Event<> AchievementFinishEvent;
  Event<> AchievementClaimedEvent;

  /// A new controller on `settings` and the stored `progress` (none: a first start), then
  /// saved. Its draws follow the world's random source when a seed was chosen (`--seed`),
  /// otherwise the clock, so each day's list differs from the last.
  void Init(const AchievementSettings& settings, const AchievementProgressData* progress);
  /// Once per start, after Init: days and weeks played in a row (from "LastPlayDate"),
  /// then "LastPlayDate" = now and the progress saved.
  void CheckTimeAchievements();
  /// Hands the progress to the save store, which writes the file.
  void Save();

  /// The progress record; nullptr before Init.
  AchievementProgressData* GetProgress();
  AchievementController* Controller() { return controller_.get(); }
  AchievementProgress* FindAchievementProgress(std::string_view uid);
  /// The controller's update; raises AchievementFinishEvent when the goal is reached.
  bool UpdateProgress(std::string_view uid, int32_t value, bool set);
  /// Adds `value` when a record for `uid` exists and `progressValue` is below its limit.
  void UpdateProgressIfLess(std::string_view uid, int32_t value, int32_t progressValue);
  /// Pays and marks claimed a finished achievement (see AchievementController::ClaimReward);
  /// the reward reaches the wallet unannounced, for the panel's flying icons.
  void ClaimReward(std::string_view uid);
  /// Daily and permanent achievements finished and not claimed yet (the badge's count).
  int32_t CountClaimable() const;

  /// Follows (or stops following) a level controller's start and progress events.
  void SubscribeToEvents(Event<>& levelStart, LevelProgressEvent& levelProgress, bool isSubscribe);
  void OnLevelStart();
  void OnLevelProgress(float progress, int32_t numShotsMade, int32_t numPolygonsDestroyed);

  void OnDestroy() override;

 private:
  std::unique_ptr<AchievementController> controller_;
  Connection levelStartConnection_;
  Connection levelProgressConnection_;
};

}  // namespace pigmenta
