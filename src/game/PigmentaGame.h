#pragma once
// PigmentaGame: the game root. It lives from the first frame of the boot scene "Loading"
// until the app ends (it survives the load of "InGame") and holds one reference to each
// manager; the rest of the game reaches them through PigmentaGame::I(). Code that may run
// without a game root asks PigmentaGame::Exist() first and does nothing otherwise.
//
// The managers are components on the game root's object or its children; a manager that
// is not there (a test, a stripped scene) reads as empty and its users skip their work.

#include <memory>

#include "engine/core/Ref.h"
#include "game/AManager.h"
#include "state/UserProfile.h"

namespace pigmenta {

class UIManager;
class LevelCTR;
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

 protected:
  bool DontDOnLoad() const override { return true; }
};

}  // namespace pigmenta
