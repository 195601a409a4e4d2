// The game root's managers in the world's service registry: the floors beneath the root find
// them there instead of climbing to the root. Each entry reads the root's field at every
// lookup, so a manager wired or replaced later (a scene, a test) is the one found, and
// nothing is found once the root is gone.
#include "config/AssetsManager.h"
#include "config/ConfigManager.h"
#include "config/LocaleManager.h"
#include "engine/scene/World.h"
#include "game/GameNotificationsManager.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/SoundManager.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "state/UserProfileAccess.h"
#include "ui/GameRootFace.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {

// The manager of type T that `field` of the live root holds.
template <typename T, typename Field>
void Resolve(ServiceRegistry& services, PigmentaGame& game, Field field) {
  services.AddResolver<T>([root = Ref<PigmentaGame>(&game), field]() -> T* {
    PigmentaGame* live = root.Get();
    return live ? (live->*field).Get() : nullptr;
  });
}

// The root as the menu panels see it; silent once the root is gone.
class RootFace final : public GameRootFace {
 public:
  explicit RootFace(PigmentaGame& game) : root_(&game) {}
  int32_t SeriesCount() const override {
    const PigmentaGame* game = root_.Get();
    return game ? game->NumCompletedLevelsForSeries() : 0;
  }
  bool CanCheckDiamond() const override {
    const PigmentaGame* game = root_.Get();
    return game && game->CanCheckDiamond;
  }
  void CloseGame() override {
    if (PigmentaGame* game = root_.Get()) game->CloseGame();
  }
  void OpenPrivacyPage() override {
    if (PigmentaGame* game = root_.Get()) game->OpenTermsAndPrivacyUrl();
  }
  void OpenStorePage() override {
    if (PigmentaGame* game = root_.Get()) game->OpenGameStoreUrl();
  }

 private:
  Ref<PigmentaGame> root_;
};

}  // namespace

void PigmentaGame::Init() { RegisterServices(); }

void PigmentaGame::RegisterServices() {
  ServiceRegistry& services = GetWorld().Services();
  Resolve<::pigmenta::UIManager>(services, *this, &PigmentaGame::UI);
  // The controller registers itself as it wakes (the root learns it from there); the display
  // and the panels know it by the face they need of it.
  Resolve<LevelFlow>(services, *this, &PigmentaGame::LevelController);
  Resolve<::pigmenta::ConfigManager>(services, *this, &PigmentaGame::ConfigManager);
  Resolve<::pigmenta::AssetsManager>(services, *this, &PigmentaGame::AssetsManager);
  Resolve<ResourcesManager>(services, *this, &PigmentaGame::Resources);
  Resolve<::pigmenta::SaveManager>(services, *this, &PigmentaGame::SaveManager);
  Resolve<::pigmenta::LocaleManager>(services, *this, &PigmentaGame::LocaleManager);
  Resolve<GameNotificationsManager>(services, *this, &PigmentaGame::NotificationsManager);
  Resolve<::pigmenta::SoundManager>(services, *this, &PigmentaGame::SoundManager);
  Resolve<::pigmenta::HealthManager>(services, *this, &PigmentaGame::HealthManager);
  Resolve<Analytics>(services, *this, &PigmentaGame::AnalyticsManager);
  Resolve<Ads>(services, *this, &PigmentaGame::AdsManager);
  services.Add(std::make_unique<UserProfileAccess>(*this, User));
  services.Add<GameRootFace>(std::make_unique<RootFace>(*this));
  buyHealthConnection_.Disconnect();
  if (::pigmenta::UIManager* ui = UI.Get()) {
    buyHealthConnection_ = ui->BuyHealthForGemsRequested.Connect([this](int32_t lives) { BuyHealthForGems(lives); });
  }
}

}  // namespace pigmenta
