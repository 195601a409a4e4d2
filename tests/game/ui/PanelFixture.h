#pragma once
// A headless world with the UI and tween systems, the shipped panel templates and the UI
// root canvas, a UIManager and, when asked, a game root with a wallet: what the panel tests drive frame by frame.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/PigmentaGame.h"
#include "state/ResourcesManager.h"
#include "state/UserProfile.h"
#include "ui/UIManager.h"

namespace pigmenta {

inline std::string ReadTemplateText(const std::string& name) {
  std::ifstream in(std::string(PIGMENTA_SOURCE_DIR "/content/templates/") + name + ".json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The target of a reference or pointer a test goes on to use; a missing one fails the
/// test (the exception is reported by the test runner) instead of crashing it.
template <typename T>
T& Must(T* target) {
  if (!target) throw std::runtime_error("a required object is missing");
  return *target;
}
template <typename T>
T& Must(const Ref<T>& ref) {
  return Must(ref.Get());
}

class PanelFixture : public ::testing::Test {
 protected:
  World world;
  UISystem& ui = world.AddSystem(std::make_unique<UISystem>());
  TweenSystem& tweens = world.AddSystem(std::make_unique<TweenSystem>(world));
  TemplateLibrary& library = world.Services().Add(std::make_unique<TemplateLibrary>());
  UIManager* manager = nullptr;
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;

  void SetUp() override {
    ui.SetScreenSize({1080, 1920});
    for (const char* name : {"TermsPanel", "InfoPanel", "LoaderBetween", "UIRoot", "AddShellsPanel",
                             "InterstitialRewardPanel", "NoResPanel", "GetHealthPanel", "SubGiftPanel", "ShellView",
                             "ShellUIView", "ResVFX", "LevelUI", "SettingsPanel", "ExitPanel", "GalleryPanel",
                             "LevelView", "SeriesMarker", "DailyBonusPanel", "DailyBonusEntryView", "AchievementsPanel",
                             "AchievementsEntryView"}) {
      ASSERT_TRUE(library.AddJsonText(name, ReadTemplateText(name))) << name;
    }
    ASSERT_NE(library.Instantiate("UIRoot", world), nullptr);
    manager = world.CreateObject("Game")->AddComponent<UIManager>();
    manager->Init();
  }
  /// Runs frames of 0.02 s for `seconds` of game time.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) world.Frame(0.02);
  }
  /// Screen position of an element's centre.
  template <typename T>
  static Vec2 Centre(const Ref<T>& element) {
    const T* target = element.Get();
    const RectTransform* rect = target ? target->GetGameObject().template GetComponent<RectTransform>() : nullptr;
    if (!rect) {
      ADD_FAILURE() << "no element to find the centre of";
      return {};
    }
    const Vec3 centre = rect->WorldCenter();
    return {centre.x, centre.y};
  }
  void Tap(Vec2 at) {
    ui.ProcessPointer(world, 0, PointerPhase::Down, at);
    ui.ProcessPointer(world, 0, PointerPhase::Up, at);
  }
  /// A game root (kept from starting its start-up) with a wallet holding `gems` and
  /// `health`, and this fixture's manager as its panel manager.
  void AddGameRoot(int32_t gems, int32_t health) {
    GameObject* root = world.CreateObject("GameRoot");
    game = root->AddComponent<PigmentaGame>();
    game->SetEnabled(false);
    wallet = root->AddComponent<ResourcesManager>();
    game->User = std::make_unique<UserProfile>();
    game->User->CurrentLevel = 1;
    game->User->TotalLevel = 1;
    game->User->AddRes(ResType::GEMS, gems);
    game->User->AddRes(ResType::HEALTH, health);
    game->Resources = wallet;
    game->UI = manager;
    // As start-up does: the managers go into the services, then the panel manager follows them.
    game->RegisterServices();
    manager->Init();
  }
  int32_t Gems() const { return wallet->GetRes(ResType::GEMS).Value(); }
  std::vector<Panel*> Stack() {
    std::vector<Panel*> out;
    for (const Ref<Panel>& p : manager->Panels()) out.push_back(p.Get());
    return out;
  }
};

}  // namespace pigmenta
