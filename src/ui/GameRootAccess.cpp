#include "ui/GameRootAccess.h"

#include "config/ConfigManager.h"
#include "engine/scene/World.h"
#include "state/ResourcesManager.h"
#include "state/UserProfileAccess.h"
#include "ui/LevelFlow.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

template <typename T>
T* Registered() {
  return World::HasCurrent() ? World::Current().Services().Get<T>() : nullptr;
}

}  // namespace

const ConfigManager* GameConfig() { return Registered<ConfigManager>(); }

UIManager* GameUI() { return Registered<UIManager>(); }

LevelFlow* GameLevelController() { return Registered<LevelFlow>(); }

ResourcesManager* GameResources() { return Registered<ResourcesManager>(); }

UserProfile* GameUser() {
  const UserProfileAccess* access = Registered<UserProfileAccess>();
  return access ? access->Get() : nullptr;
}

const GeneralSettings* GameGeneralSettings() {
  const ConfigManager* config = Registered<ConfigManager>();
  return config && config->GeneralSettings ? &*config->GeneralSettings : nullptr;
}

}  // namespace pigmenta
