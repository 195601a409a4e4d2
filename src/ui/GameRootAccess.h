#pragma once
// Shortcuts for the display and the panels to the managers the game root registers in the
// running world's services; each is nullptr when that manager is absent (tests, sandbox
// scenes, the boot scene before the root starts), so callers skip their step instead of
// failing. The floors beneath the display ask `GetWorld().Services()` themselves.
#include <memory>
#include <string_view>
#include "common/SceneUI.h"
#include "engine/render/Sprite.h"

namespace pigmenta {

class ConfigManager;
class LevelFlow;
class ResourcesManager;
class UIManager;
class World;
struct GeneralSettings;
struct UserProfile;

UIManager* GameUI();
const ConfigManager* GameConfig();
/// The level controller of the game scene, once it has loaded.
LevelFlow* GameLevelController();
ResourcesManager* GameResources();
UserProfile* GameUser();
/// The general settings, once the configuration has loaded them.
const GeneralSettings* GameGeneralSettings();

}  // namespace pigmenta
