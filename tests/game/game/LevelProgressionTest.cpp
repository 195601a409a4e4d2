// The game root's level progression: a series pays once and starts over, a replay from the
// gallery moves nothing, and the rating request comes at most once a day after a solve.
#include <gtest/gtest.h>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "game/PigmentaGame.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "state/UserProfile.h"

namespace pigmenta {
namespace {

class LevelProgressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Services().Add(Preferences::InMemory());
    GameObject* object = world.CreateObject("PigmentaGame", nullptr, false);
    config = object->AddComponent<ConfigManager>();
    config->AllLevels.clear();
    for (int i = 1; i <= 40; ++i) config->AllLevels.push_back("Level" + std::to_string(i));
    config->GeneralSettings.emplace();
    config->GeneralSettings->NumLevelsInSeriesForGems = 4;
    config->GeneralSettings->NumGemsForLevelSeries = 20;
    config->GeneralSettings->LevelRateUsShowFirstTime = 5;
    wallet = object->AddComponent<ResourcesManager>();
    save = object->AddComponent<SaveManager>();
    game = object->AddComponent<PigmentaGame>();
    game->SetEnabled(false);  // no start-up: the test sets the root up itself
    game->ConfigManager = config;
    game->Resources = wallet;
    game->SaveManager = save;
    game->User = std::make_unique<UserProfile>();
    game->User->AddRes(ResType::GEMS, 100);
    object->SetActive(true);
    game->MaxLevel = game->GetMaxLevel();
  }
  void TearDown() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  void OnLevel(int32_t current, int32_t total) {
    game->User->CurrentLevel = current;
    game->User->TotalLevel = total;
  }
  int32_t Gems() const { return wallet->GetRes(ResType::GEMS).Value(); }

  World world;
  ConfigManager* config = nullptr;
  ResourcesManager* wallet = nullptr;
  SaveManager* save = nullptr;
  PigmentaGame* game = nullptr;
};

TEST_F(LevelProgressionTest, TheFifthCompletionOfASeriesOfFourPaysOnceAndStartsOver) {
  OnLevel(1, 1);
  for (int32_t level = 1; level <= 4; ++level) {
    game->OnLevelComplete(level);
    EXPECT_EQ(game->NumCompletedLevelsForSeries(), level);
    EXPECT_FALSE(game->CanCheckDiamond);
  }
  EXPECT_EQ(Gems(), 100);
  game->OnLevelComplete(5);
  EXPECT_EQ(game->NumCompletedLevelsForSeries(), 0);
  EXPECT_TRUE(game->CanCheckDiamond);
  EXPECT_EQ(Gems(), 120);
  EXPECT_EQ(save->NumCompletedLevelsForSeries(), 0);  // stored at once
  game->CanCheckDiamond = false;  // the next start of play
  game->OnLevelComplete(6);
  EXPECT_EQ(game->NumCompletedLevelsForSeries(), 1);
  EXPECT_EQ(Gems(), 120);
}

TEST_F(LevelProgressionTest, AReplayFromTheGalleryMovesNoProgressAndNoSeriesCount) {
  OnLevel(10, 10);
  game->SetNumCompletedLevelsForSeries(2);
  for (const int32_t replayed : {0, 3, 9, 11}) {  // 0: the number a gallery level is played with
    game->OnLevelComplete(replayed);
    EXPECT_EQ(game->User->CurrentLevel, 10) << replayed;
    EXPECT_EQ(game->User->TotalLevel, 10) << replayed;
    EXPECT_EQ(game->NumCompletedLevelsForSeries(), 2) << replayed;
  }
  game->OnLevelComplete(10);
  EXPECT_EQ(game->User->CurrentLevel, 11);
  EXPECT_EQ(game->NumCompletedLevelsForSeries(), 3);
}

TEST_F(LevelProgressionTest, TheRatingRequestComesOnceADayFromItsLevelAndIsNoErrorOnTheDesktop) {
  game->SetEnabled(true);  // its routines run; no frame passes, so no start-up
  LogCapture log;
  OnLevel(4, 4);
  game->OnLevelComplete(1);  // a replay below the level where rating starts
  EXPECT_EQ(log.Count("SET RATE GAME"), 0);
  OnLevel(7, 7);
  game->OnLevelComplete(3);  // a replay can bring it
  EXPECT_EQ(log.Count("SET RATE GAME"), 1);
  EXPECT_TRUE(log.Contains("review flow skipped: the platform has no in-app review"));
  EXPECT_EQ(log.Count("[ERROR]"), 0);
  game->OnLevelComplete(7);
  world.Clock().Advance(23 * 3600);
  game->OnLevelComplete(8);
  EXPECT_EQ(log.Count("SET RATE GAME"), 1);
  world.Clock().Advance(3600);
  game->OnLevelComplete(9);
  EXPECT_EQ(log.Count("SET RATE GAME"), 2);
}

}  // namespace
}  // namespace pigmenta
