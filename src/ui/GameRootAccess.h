#pragma once
// Shortcuts for the display and the panels to the game root's managers; each is nullptr
// when the game root or that manager is absent (tests, sandbox scenes, the boot scene), so
// callers skip their step instead of failing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/Sprite.h"

namespace pigmenta {

class AssetsManager;
class ConfigManager;
class LevelCTR;
class LocaleManager;
class ResourcesManager;
class SaveManager;
class UIManager;
class World;
struct GeneralSettings;
struct UserProfile;

UIManager* GameUI();
const ConfigManager* GameConfig();
LevelCTR* GameLevelController();
ResourcesManager* GameResources();
SaveManager* GameSaveManager();
UserProfile* GameUser();
LocaleManager* GameLocale();
AssetsManager* GameAssets();
/// The game root's level list and current level (1 without a profile); empty / 1 without a
/// game root.
const std::vector<std::string>* GameAllLevels();
int32_t GameLevel();
/// The game root's NumCompletedLevelsForSeries and CanCheckDiamond (0 and false without one).
int32_t GameSeriesCount();
bool GameCanCheckDiamond();
/// The game root's CloseGame, OpenTermsAndPrivacyUrl and OpenGameStoreUrl; nothing without one.
void GameCloseGame();
/// Whether the level controller is in its playing state (GAME); false without one.
bool GameLevelIsPlaying();
/// The level controller's StartLevelFromGallery; false (nothing started) without one.
bool GameStartLevelFromGallery(const std::string& levelName);
void GameOpenPrivacyPage();
void GameOpenStorePage();
/// The general settings, once the configuration has loaded them.
const GeneralSettings* GameGeneralSettings();
/// A UI sprite of the "general" bundle by exact name; nullptr without UI assets (headless
/// tests) or when it is missing.
std::shared_ptr<Sprite> UISprite(World& world, std::string_view name);

}  // namespace pigmenta
