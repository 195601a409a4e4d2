#include "ui/GameRootAccess.h"

#include "config/ConfigManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UIAssets.h"
#include "game/PigmentaGame.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"

namespace pigmenta {

UIManager* GameUI() { return PigmentaGame::Exist() ? PigmentaGame::I()->UI.Get() : nullptr; }

const ConfigManager* GameConfig() { return PigmentaGame::Exist() ? PigmentaGame::I()->ConfigManager.Get() : nullptr; }

LevelCTR* GameLevelController() { return PigmentaGame::Exist() ? PigmentaGame::I()->LevelController.Get() : nullptr; }

ResourcesManager* GameResources() { return PigmentaGame::Exist() ? PigmentaGame::I()->Resources.Get() : nullptr; }

SaveManager* GameSaveManager() { return PigmentaGame::Exist() ? PigmentaGame::I()->SaveManager.Get() : nullptr; }

UserProfile* GameUser() { return PigmentaGame::Exist() ? PigmentaGame::I()->User.get() : nullptr; }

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
