#include "ui/GameRootAccess.h"

#include "config/ConfigManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UIAssets.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {

UIManager* GameUI() { return PigmentaGame::Exist() ? PigmentaGame::I()->UI.Get() : nullptr; }

const ConfigManager* GameConfig() { return PigmentaGame::Exist() ? PigmentaGame::I()->ConfigManager.Get() : nullptr; }

LevelCTR* GameLevelController() { return PigmentaGame::Exist() ? PigmentaGame::I()->LevelController.Get() : nullptr; }

ResourcesManager* GameResources() { return PigmentaGame::Exist() ? PigmentaGame::I()->Resources.Get() : nullptr; }

SaveManager* GameSaveManager() { return PigmentaGame::Exist() ? PigmentaGame::I()->SaveManager.Get() : nullptr; }

UserProfile* GameUser() { return PigmentaGame::Exist() ? PigmentaGame::I()->User.get() : nullptr; }

LocaleManager* GameLocale() { return PigmentaGame::Exist() ? PigmentaGame::I()->LocaleManager.Get() : nullptr; }

AssetsManager* GameAssets() { return PigmentaGame::Exist() ? PigmentaGame::I()->AssetsManager.Get() : nullptr; }

const std::vector<std::string>* GameAllLevels() {
  if (!PigmentaGame::Exist()) return nullptr;
  const ConfigManager* config = PigmentaGame::I()->ConfigManager.Get();
  return config ? &config->AllLevels : nullptr;
}

int32_t GameLevel() { return PigmentaGame::Exist() ? PigmentaGame::I()->Level() : 1; }

int32_t GameSeriesCount() { return PigmentaGame::Exist() ? PigmentaGame::I()->NumCompletedLevelsForSeries() : 0; }

bool GameCanCheckDiamond() { return PigmentaGame::Exist() && PigmentaGame::I()->CanCheckDiamond; }

void GameCloseGame() {
  if (PigmentaGame::Exist()) PigmentaGame::I()->CloseGame();
}

bool GameLevelIsPlaying() {
  const LevelCTR* level = GameLevelController();
  return level && level->CurrentState() == LevelCTR::State::GAME;
}

bool GameStartLevelFromGallery(const std::string& levelName) {
  LevelCTR* level = GameLevelController();
  if (!level) return false;
  level->StartLevelFromGallery(levelName);
  return true;
}

void GameOpenPrivacyPage() {
  if (PigmentaGame::Exist()) PigmentaGame::I()->OpenTermsAndPrivacyUrl();
}

void GameOpenStorePage() {
  if (PigmentaGame::Exist()) PigmentaGame::I()->OpenGameStoreUrl();
}

const GeneralSettings* GameGeneralSettings() {
  if (!PigmentaGame::Exist()) return nullptr;
  const ConfigManager* config = PigmentaGame::I()->ConfigManager.Get();
  return config && config->GeneralSettings ? &*config->GeneralSettings : nullptr;
}

std::shared_ptr<Sprite> UISprite(World& world, std::string_view name) {
  UIAssets* assets = world.Services().Get<UIAssets>();
  return assets && !name.empty() ? assets->GetSprite(name) : nullptr;
}

}  // namespace pigmenta
