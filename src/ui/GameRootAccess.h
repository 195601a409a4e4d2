#pragma once
// Shortcuts for the display and the panels to the managers the game root registers in the
// running world's services; each is nullptr when that manager is absent (tests, sandbox
// scenes, the boot scene before the root starts), so callers skip their step instead of
// failing. The floors beneath the display ask `GetWorld().Services()` themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/SceneUI.h"
#include "engine/render/Sprite.h"

namespace pigmenta {

class AssetsManager;
class ConfigManager;
class LevelFlow;
class LocaleManager;
class ResourcesManager;
class SaveManager;
class UIManager;
class World;
struct GeneralSettings;
struct UserProfile;

UIManager* GameUI();
const ConfigManager* GameConfig();
/// The level controller of the game scene, once it has loaded.
LevelFlow* GameLevelController();
ResourcesManager* GameResources();
SaveManager* GameSaveManager();
UserProfile* GameUser();
LocaleManager* GameLocale();
AssetsManager* GameAssets();
/// The game root's level list and current level (1 without a profile); empty / 1 without a
/// game root.
const std::vector<std::string>* GameAllLevels();
int32_t GameLevel();
/// The game root's series count and CanCheckDiamond (0 and false without one).
int32_t GameSeriesCount();
bool GameCanCheckDiamond();
/// The game root's CloseGame, privacy page and store page; nothing without one.
void GameCloseGame();
/// Whether the level controller is in its playing state (GAME); false without one.
bool GameLevelIsPlaying();
/// The level controller's StartLevelFromGallery; false (nothing started) without one.
bool GameStartLevelFromGallery(const std::string& levelName);
void GameOpenPrivacyPage();
void GameOpenStorePage();
/// The general settings, once the configuration has loaded them.
const GeneralSettings* GameGeneralSettings();

}  // namespace pigmenta
