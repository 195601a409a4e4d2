/*
 * Looks services up in the current world at every call and caches nothing, so a manager registered
 * or removed later is noticed by the next call. The helpers share one lookup and differ in what
 * they make of a missing service: a null pointer, a neutral value or no action.
 */
#include "ui/GameRootAccess.h"

#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "engine/scene/World.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "state/UserProfileAccess.h"
#include "ui/GameRootFace.h"
#include "ui/LevelFlow.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

// Asks for the current world only after checking that there is one, so null means either no world
// or no such service in it.
template <typename T>
T* Registered() {
  return World::HasCurrent() ? World::Current().Services().Get<T>() : nullptr;
}

}  // namespace

const ConfigManager* GameConfig() { return Registered<ConfigManager>(); }

UIManager* GameUI() { return Registered<UIManager>(); }

LevelFlow* GameLevelController() { return Registered<LevelFlow>(); }

SaveManager* GameSaveManager() { return Registered<SaveManager>(); }

ResourcesManager* GameResources() { return Registered<ResourcesManager>(); }

// Null in two cases: no access object is registered, or the one registered has no profile to give
// at the moment.
UserProfile* GameUser() {
  const UserProfileAccess* access = Registered<UserProfileAccess>();
  return access ? access->Get() : nullptr;
}

LocaleManager* GameLocale() { return Registered<LocaleManager>(); }

AssetsManager* GameAssets() { return Registered<AssetsManager>(); }

// Points at the list inside the config manager, not at a copy, so it must not be kept beyond that
// manager's life.
const std::vector<std::string>* GameAllLevels() {
  const ConfigManager* config = Registered<ConfigManager>();
  return config ? &config->AllLevels : nullptr;
}

int32_t GameLevel() {
  const UserProfile* user = GameUser();
  return user ? user->CurrentLevel : 1;
}

int32_t GameSeriesCount() {
  const GameRootFace* root = Registered<GameRootFace>();
  return root ? root->SeriesCount() : 0;
}

bool GameCanCheckDiamond() {
  const GameRootFace* root = Registered<GameRootFace>();
  return root && root->CanCheckDiamond();
}

void GameCloseGame() {
  if (GameRootFace* root = Registered<GameRootFace>()) root->CloseGame();
}

bool GameLevelIsPlaying() {
  const LevelFlow* level = GameLevelController();
  return level && level->CurrentState() == LevelState::GAME;
}

// True means the request was passed to the level controller; it does not report how the start
// went.
bool GameStartLevelFromGallery(const std::string& levelName) {
  LevelFlow* level = GameLevelController();
  if (!level) return false;
  level->StartLevelFromGallery(levelName);
  return true;
}

void GameOpenPrivacyPage() {
  if (GameRootFace* root = Registered<GameRootFace>()) root->OpenPrivacyPage();
}

void GameOpenStorePage() {
  if (GameRootFace* root = Registered<GameRootFace>()) root->OpenStorePage();
}

// Null both without a config manager and while its settings are unset. Otherwise the pointer leads
// to the settings the manager holds, so ask again rather than store it.
const GeneralSettings* GameGeneralSettings() {
  const ConfigManager* config = Registered<ConfigManager>();
  return config && config->GeneralSettings ? &*config->GeneralSettings : nullptr;
}

}  // namespace pigmenta
