// The built-in player: a new player installs the game and plays five levels in a row, as on a
// phone. It doubles as the soak test of the whole game loop.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/AppHost.h"
#include "support/PhoneRun.h"
#include "engine/core/Log.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/catapult/Catapult.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "state/UserProfile.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

TEST(AutoplayTest, ANewPlayerSolvesFiveLevelsInARowAndTheProgressIsStored) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = 11;
  options.autoplay = 5;
  options.maxSeconds = 900;  // game seconds; a stuck player is caught long before
  options.width = 270;       // the player reads the game's state, not its pixels
  options.height = 480;
  options.dataDir = (dir / "data").string();
  LogCapture capture;
  int status = -1;
  int totalLevel = 0;
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    status = host.Run();
    if (PigmentaGame::Exist() && PigmentaGame::I()->User) totalLevel = PigmentaGame::I()->User->TotalLevel;
  }
  EXPECT_EQ(status, 0) << (capture.Lines().empty() ? "" : capture.Lines().back());
  EXPECT_TRUE(capture.Contains("autoplay: level 5 solved (5 of 5)"));
  EXPECT_EQ(totalLevel, 6);

  // The next start finds the progress: straight to the game scene, on level 6.
  options.autoplay = 0;
  options.maxSeconds = 4;
  AppHost again(options);
  ASSERT_TRUE(again.Start());
  again.Run();
  ASSERT_TRUE(PigmentaGame::Exist() && PigmentaGame::I()->User);
  EXPECT_EQ(PigmentaGame::I()->User->TotalLevel, 6);
  EXPECT_EQ(again.GetWorld().SceneName(), "InGame");
  fs::remove_all(dir);
}

// Out of lives, gems and videos, the player does not quit: it comes back when the next life is due
// (the clock jumps there, with a line saying so) and plays on.
TEST(AutoplayTest, WithoutLivesOrGemsThePlayerComesBackForTheNextLife) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-autoplay-lives-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options = testing::PhoneRunOptions(dir / "data", 5);
  options.autoplay = 1;
  options.maxSeconds = 300;
  options.videos = "none";  // no video to offer either: only the refill can bring a life
  LogCapture capture;
  int status = -1;
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    bool emptied = false;
    while (host.RunOneFrame()) {
      ResourcesManager* wallet = PigmentaGame::Exist() ? PigmentaGame::I()->Resources.Get() : nullptr;
      if (emptied || !wallet || host.GetWorld().SceneName() != "InGame") continue;
      const Resource gems = wallet->GetRes(ResType::GEMS);
      wallet->RemoveHealth(wallet->GetRes(ResType::HEALTH).Value());  // as failures take them
      wallet->RemoveRes(&gems);
      emptied = true;
    }
    status = host.Run();
  }
  EXPECT_EQ(status, 0) << (capture.Lines().empty() ? "" : capture.Lines().back());
  EXPECT_TRUE(capture.Contains("when the next life is due"));
  EXPECT_TRUE(capture.Contains("autoplay: level 1 solved (1 of 1)"));
  fs::remove_all(dir);
}

// On a level that hands a fan, with the picture all whole, the player's first shot is the fan,
// taken from the shell column with a tap, as a finger would.
TEST(AutoplayTest, TheFanGoesFirstOnAWholePictureTakenFromTheShellColumn) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-autoplay-fan-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = 3;
  options.width = 270;
  options.height = 480;
  options.dataDir = (dir / "data").string();
  options.autoplay = 1;
  options.maxSeconds = 20;  // the start, the gift and the first shot or two
  LogCapture capture;
  bool fanLaunched = false;
  int shotsBeforeTheFan = -1;
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    bool placed = false;
    while (host.RunOneFrame()) {
      PigmentaGame* game = PigmentaGame::Exist() ? PigmentaGame::I() : nullptr;
      UserProfile* user = game ? game->User.get() : nullptr;
      SaveManager* store = game ? game->SaveManager.Get() : nullptr;
      if (!placed && user && store && host.GetWorld().SceneName() == "InGame") {
        // A player who got as far as level 12 (the first with a fan) and is about to play it.
        user->CurrentLevel = user->TotalLevel = 12;
        store->Save(user);
        host.RequestExit(0);
        placed = true;
      }
    }
    ASSERT_TRUE(placed);
  }
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    while (host.RunOneFrame() && !fanLaunched) {
      const auto* controller = host.GetWorld().FindObjectOfType<LevelCTR>();
      if (!controller) continue;
      const Catapult* catapult = controller->LevelCatapult.Get();
      if (!catapult) continue;
      for (const Ref<Shell>& flying : catapult->ActiveShells) {
        const Shell* shell = flying.Get();
        if (shell && shell->UID == "Shell_Fan") {
          fanLaunched = true;
          shotsBeforeTheFan = controller->NumShotsMade - 1;
        }
      }
    }
  }
  EXPECT_TRUE(capture.Contains("autoplay: takes Shell_Fan from the shell column for shot 1"));
  EXPECT_TRUE(fanLaunched);
  EXPECT_EQ(shotsBeforeTheFan, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pigmenta
