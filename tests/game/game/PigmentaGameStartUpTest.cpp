// The game root's start-up in a bare world: settings the game cannot run on stop it with a
// reason instead of a half-configured game; a returning player's profile is raised to its
// level; the boot screen's hold follows the time start-up already took.
#include <gtest/gtest.h>

#include "config/SettingsFile.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "state/DailyBonusManager.h"
#include "state/UserProfile.h"

namespace pigmenta {
namespace {

class PigmentaGameStartUpTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  // A game root with only its configuration, whose texts come from `source`.
  PigmentaGame* Root(TextSource source) {
    GameObject* object = world.CreateObject("PigmentaGame", nullptr, false);
    config = object->AddComponent<ConfigManager>();
    config->SetTextSource(std::move(source));
    game = object->AddComponent<PigmentaGame>();
    game->ConfigManager = config;
    object->SetActive(true);
    return game;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }

  World world;
  ConfigManager* config = nullptr;
  PigmentaGame* game = nullptr;
};

TEST_F(PigmentaGameStartUpTest, SettingsThatDoNotParseStopStartUpWithTheirNames) {
  const TextSource builtin = BuiltinTextSource();
  Root([builtin](std::string_view name) -> std::optional<std::string> {
    if (name == ConfigManager::kShellFile) return std::string("{ not json");
    return builtin(name);
  });
  LogCapture capture;
  Frames(10);
  EXPECT_TRUE(capture.Contains("start-up stopped: the settings cannot be used (ShellSettingsJSON)"));
  EXPECT_FALSE(game->StartUpPassedTerms());
  EXPECT_EQ(game->User, nullptr);
}

TEST_F(PigmentaGameStartUpTest, AReturningPlayerGoesOnWithoutTheTermsAndIsRaisedToTheirLevel) {
  Root(BuiltinTextSource());
  game->User = std::make_unique<UserProfile>();
  game->User->CurrentLevel = 7;
  game->User->TotalLevel = 3;
  LogCapture capture;
  Frames(10);
  EXPECT_TRUE(game->StartUpPassedTerms());
  EXPECT_EQ(game->User->TotalLevel, 7);
  EXPECT_EQ(game->MaxLevel, static_cast<int32_t>(config->AllLevels.size()) - 1);
  // Not in the boot scene: the load is refused with the line, and the game stays.
  Frames(200);
  EXPECT_TRUE(capture.Contains("Trying to load InGame scene from   scene."));
}

// The daily bonus manager is made before the settings load and is found in the services by
// the panels and the shop; it leaves the registry with the game root.
TEST_F(PigmentaGameStartUpTest, TheDailyBonusManagerIsRegisteredForTheFloorsBelow) {
  Root(BuiltinTextSource());
  Frames(1);
  ASSERT_NE(game->DailyBonusManager, nullptr);
  EXPECT_EQ(world.Services().Get<DailyBonusManager>(), game->DailyBonusManager.get());
  PigmentaGame::Destroy(true);
  EXPECT_EQ(world.Services().Get<DailyBonusManager>(), nullptr);
}

}  // namespace
}  // namespace pigmenta
