// The game root's managers in the world's service registry: the floors beneath the root find
// them there instead of climbing to the root.
#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "engine/scene/World.h"
#include "game/GameNotificationsManager.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "services/SoundManager.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "state/UserProfileAccess.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

// Every manager the root holds by reference, once: registration and its undoing walk the same list.
template <typename Visit>
void ForEachManager(PigmentaGame& game, Visit&& visit) {
  visit(game.UI);
  visit(game.LevelController);
  visit(game.ConfigManager);
  visit(game.AssetsManager);
  visit(game.Resources);
  visit(game.SaveManager);
  visit(game.LocaleManager);
  visit(game.NotificationsManager);
  visit(game.SoundManager);
  visit(game.HealthManager);
}

}  // namespace

void PigmentaGame::Init() { RegisterServices(); }

void PigmentaGame::RegisterServices() {
  ServiceRegistry& services = GetWorld().Services();
  ForEachManager(*this, [&services](const auto& manager) {
    if (auto* live = manager.Get()) services.AddBorrowed(*live);
  });
  // The display and the panels know the level controller by the face they need of it.
  if (LevelCTR* controller = LevelController.Get()) services.AddBorrowed<LevelFlow>(*controller);
  services.Add(std::make_unique<UserProfileAccess>(*this, User));
  buyHealthConnection_.Disconnect();
  if (::pigmenta::UIManager* ui = UI.Get()) {
    buyHealthConnection_ = ui->BuyHealthForGemsRequested.Connect([this](int32_t lives) { BuyHealthForGems(lives); });
  }
}

void PigmentaGame::UnregisterServices() {
  ServiceRegistry& services = GetWorld().Services();
  ForEachManager(*this, [&services](const auto& manager) {
    if (auto* live = manager.Get()) services.RemoveIf(live);
  });
  if (LevelCTR* controller = LevelController.Get()) services.RemoveIf<LevelFlow>(controller);
  // The profile's access follows this root's life on its own: it reads empty once we are gone.
}

}  // namespace pigmenta
