#pragma once
// PigmentaGame: the game root. It lives from the first frame of the boot scene "Loading"
// until the app ends (it survives the load of "InGame") and holds one reference to each
// manager. It registers them in the world's service registry, where the floors beneath it
// find them (`GetWorld().Services().Get<ConfigManager>()`); only the app and the game's own
// floor reach the root itself through PigmentaGame::I(), after asking PigmentaGame::Exist().
//
// The managers are components on the game root's object or its children; a manager that
// is not there (a test, a stripped scene) reads as empty and its users skip their work.

#include <functional>
#include <memory>
#include <string>

#include "common/AManager.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "state/UserProfile.h"

namespace pigmenta {

class UIManager;
class LevelCTR;
class FLevelInfo;
class ConfigManager;
class AssetsManager;
class ResourcesManager;
class SaveManager;
class LocaleManager;
class GameNotificationsManager;
class SoundManager;
class DailyBonusManager;
class HealthManager;
class Analytics;
class Ads;
class AchievementsManager;

class PigmentaGame final : public AManager<PigmentaGame> {
  PG_COMPONENT(PigmentaGame)
 public:
  Ref<::pigmenta::UIManager> UI;
  Ref<::pigmenta::LevelCTR> LevelController;  // found once "InGame" has loaded
  Ref<::pigmenta::ConfigManager> ConfigManager;
  Ref<::pigmenta::AssetsManager> AssetsManager;
  Ref<ResourcesManager> Resources;
  Ref<::pigmenta::SaveManager> SaveManager;
  Ref<::pigmenta::LocaleManager> LocaleManager;
  Ref<GameNotificationsManager> NotificationsManager;
  Ref<::pigmenta::SoundManager> SoundManager;
  std::unique_ptr<UserProfile> User;  // none until loaded or created
  std::shared_ptr<::pigmenta::DailyBonusManager> DailyBonusManager;  // a plain object made at start-up
  Ref<::pigmenta::HealthManager> HealthManager;
  Ref<Analytics> AnalyticsManager;
  Ref<Ads> AdsManager;
  Ref<AchievementsManager> AchievManager;
  int32_t MaxLevel = 0;  // configured levels minus one

  // Start-up (from the first frame of "Loading" to the game scene).

  /// Runs the start-up sequence: the panel manager, the scene-loaded hook, LoadingGame.
  void Start() override;
  void OnDestroy() override;
  /// Profile, configuration, shipped content, texts, notifications, in that order.
  Routine LoadingGame();
  /// The texts are loaded (or failed to load, shown as their keys): a returning player goes
  /// on at once, a new one sees the terms first.
  void OnLocaleInitialized(bool bSuccess);
  /// After the terms (or at once for a returning player): the profile, timers, sound, and
  /// the game scene.
  void InitAfterAcceptTermsPolicy();
  /// Holds the boot screen 2-3 s since start, shows the overlay, loads "InGame".
  Routine LoadGameScene();
  void OnSceneLoaded(const std::string& sceneName);
  /// A new player's profile: level 1, the starting lives and gems, the tutorial pending.
  std::unique_ptr<UserProfile> CreateNewUserProfile() const;
  /// Stores User when the save store exists.
  void SaveUserProfile();
  /// Saves the profile and the achievement progress, then quits (the exit panel's yes).
  void CloseGame();
  /// True once InitAfterAcceptTermsPolicy has run (the terms are behind us).
  bool StartUpPassedTerms() const { return passedTerms_; }
  /// Puts the managers this root holds (and the profile's access) into the world's service
  /// registry, each read from this root at every lookup, and answers the panel manager's
  /// requests that only the root can (lives bought for gems). Done when the root wakes and
  /// starts; whoever gives the root another panel manager by hand calls it again.
  void RegisterServices();

  // Level progression.

  /// Levels completed in the current series (stored under "NumCompletedLevelsForSeries").
  int32_t NumCompletedLevelsForSeries() const { return numCompletedLevelsForSeries_; }
  void SetNumCompletedLevelsForSeries(int32_t value);
  /// Set when a completed level finished a series; the series strip reads and the level
  /// controller clears it.
  bool CanCheckDiamond = false;
  /// The profile's CurrentLevel, or 1 while there is no profile.
  int32_t Level() const { return User ? User->CurrentLevel : 1; }
  /// Configured levels minus one.
  int32_t GetMaxLevel() const;
  bool IsRandomLevels(int32_t lvl) const { return lvl > MaxLevel; }
  /// The level the player is on: TotalLevel once the configured ones are done, else Level.
  int32_t GetLevelToLoad() const;
  /// A level was solved; progress moves only when it is the level the player is on.
  void OnLevelComplete(int32_t levelNum);
  void IncreaseLevel();
  /// The replay offer when a rewarded video is ready, else `startLevelCallback` at once.
  void RestartLevel(std::function<void()> startLevelCallback);
  /// The definition of the level the level controller is playing; nullptr without one.
  const FLevelInfo* GetPlayingLevelInfo() const;
  /// The daily bonus panel, at most once per calendar day from the configured level on.
  void ShowDailyBonusIfNeed();
  /// The daily gift of gems, once per calendar day.
  void GiveSubGiftIfNeed();
  /// The rating request at most once per 24 hours, from the configured level on.
  void ShowRateUsPanelIfNeed();
  void RateGame();
  Routine AskUserForReview();
  /// Buys `numHealth` lives at the health price; opens the shop when the wallet cannot pay.
  void BuyHealthForGems(int32_t numHealth);
  /// The level controller's exclamation: the pooled effect on the main canvas.
  void OnExclamationE();
  /// The privacy policy page (general settings' PrivacyPolicyUrl).
  void OpenTermsAndPrivacyUrl();
  void OpenGameStoreUrl();
  void OpenURL(const std::string& url, const std::string& pageTitle = {});

 protected:
  bool DontDOnLoad() const override { return true; }
  void Init() override;

 private:
  /// Settings the game cannot run on (a file that did not parse, general or achievement
  /// settings absent): logged and shown to the player; start-up stops there.
  bool ReportBrokenSettings();
  /// Tells the player, once a run, that their progress is not being saved (the store could
  /// not be opened for writing, or a write failed).
  void ReportSaveProblem();
  /// Once the texts are loaded: the connectivity address, analytics, then rewarded videos.
  void StartAnalyticsAndVideos();
  /// Makes DailyBonusManager, reads its stored position and registers it in the services.
  void CreateDailyBonusManager();
  /// The achievements on their settings and the stored progress, the days in a row counted,
  /// registered in the services.
  void InitAchievements();
  /// The game scene's level controller, kept as LevelController, its exclamations followed.
  void FindLevelController();

  int32_t numCompletedLevelsForSeries_ = 0;
  bool passedTerms_ = false;
  Connection sceneLoadedConnection_;
  Connection localeConnection_;
  Connection exclamationConnection_;
  Connection buyHealthConnection_;
  Connection saveFailedConnection_;
  bool saveProblemReported_ = false;
};

}  // namespace pigmenta
