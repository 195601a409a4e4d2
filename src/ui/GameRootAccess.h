#pragma once
// Shortcuts for the display and the panels to the game root's managers; each is nullptr
// when the game root or that manager is absent (tests, sandbox scenes, the boot scene), so
// callers skip their step instead of failing.
#include <memory>
#include <string_view>
#include "engine/render/Sprite.h"

namespace pigmenta {

class ConfigManager;
class LevelCTR;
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
/// The general settings, once the configuration has loaded them.
const GeneralSettings* GameGeneralSettings();
/// A UI sprite of the "general" bundle by exact name; nullptr without UI assets (headless
/// tests) or when it is missing.
std::shared_ptr<Sprite> UISprite(World& world, std::string_view name);

}  // namespace pigmenta
