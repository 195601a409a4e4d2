// A scripted shot is done only when its release reached the catapult; stopped midway it lifts
// its finger, so the steps after it still have a finger to touch with.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/flow/LevelCTR.h"
#include "level/catapult/Catapult.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class ShootOpTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("pigmenta-shoot-" + std::to_string(::getpid()));
  std::unique_ptr<AppHost> host;

  void SetUp() override {
    fs::remove_all(dir);
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.width = 270;
    options.height = 480;
    options.maxSeconds = 60;
    options.dataDir = (dir / "data").string();
    host = std::make_unique<AppHost>(options);
    ASSERT_TRUE(host->Start());
  }
  void TearDown() override {
    host.reset();
    fs::remove_all(dir);
  }
  // Feeds the steps and runs frames until they are all carried out; the run's status.
  int Play(std::initializer_list<const char*> steps) {
    for (const char* step : steps) host->Script().Feed(nlohmann::json::parse(step), "shoot test");
    while (!host->Script().IsIdle() && host->RunOneFrame()) {
    }
    return host->Script().ExitStatus();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host->RunOneFrame();
  }
  int StartLevel() {
    return Play({R"({"op":"wait_for","target":"TermsPanel","timeout":5})",
                 R"({"op":"click","target":"TermsPanel.AcceptButton"})",
                 R"({"op":"wait_state","state":"START","timeout":10})", R"({"op":"click","target":"SubGiftPanel.OkButton"})",
                 R"({"op":"click","target":"UILevelCTR.PlayButton"})"});
  }
};

TEST_F(ShootOpTest, AShotOnlyEndsDoneWhenItReachedTheCatapult) {
  ASSERT_EQ(StartLevel(), 0);
  // The gift panel lies in front of the catapult: the touch would go to it.
  LogCapture capture;
  EXPECT_EQ(Play({R"({"op":"shoot","angle":90,"power":1,"timeout":0.5,"optional":true})"}), 0);
  EXPECT_TRUE(capture.Contains("lies in front of the catapult"));

  ASSERT_EQ(Play({R"({"op":"click","target":"ShellView.MainButton"})"}), 0);
  // Sideways is outside what the catapult takes: the release launches nothing.
  EXPECT_EQ(Play({R"({"op":"shoot","angle":5,"power":1,"optional":true})"}), 0);
  EXPECT_TRUE(capture.Contains("the release launched nothing"));
  EXPECT_EQ(Play({R"({"op":"shoot","angle":90,"power":1})"}), 0);
  const LevelCTR* controller = host->GetWorld().FindObjectOfType<LevelCTR>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->NumShotsMade, 1);
}

TEST_F(ShootOpTest, AGestureStoppedMidwayLiftsItsFingerAndFails) {
  ASSERT_EQ(StartLevel(), 0);
  ASSERT_EQ(Play({R"({"op":"click","target":"ShellView.MainButton"})", R"({"op":"wait","seconds":1})"}), 0);
  LevelCTR* controller = host->GetWorld().FindObjectOfType<LevelCTR>();
  ASSERT_TRUE(controller && controller->LevelCatapult);
  LogCapture capture;
  host->Script().Feed(nlohmann::json::parse(R"({"op":"shoot","angle":90,"power":1,"optional":true})"), "shoot test");
  Frames(3);  // pressed and pulling
  controller->LevelCatapult->GetGameObject().SetActive(false);
  EXPECT_EQ(Play({}), 0);
  EXPECT_TRUE(capture.Contains("skipped: no active Catapult"));
  EXPECT_EQ(controller->NumShotsMade, 0);
  // Finger 0 is free again: a touch can go down and up.
  EXPECT_EQ(Play({R"({"op":"touch","phase":"down","x":0.5,"y":0.9})", R"({"op":"touch","phase":"up","x":0.5,"y":0.9})"}), 0);
}

}  // namespace
}  // namespace pigmenta
