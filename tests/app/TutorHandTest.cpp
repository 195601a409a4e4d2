// The tutorial hand as a player meets it, in the real game scene: in the very first play it
// shows at once; pulling the catapult the right way hides it; 5 s after a launch it comes back
// while a shell is loaded; in later plays it waits 5 s after the start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/TutorHand.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/ShootGesture.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class TutorHandTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::unique_ptr<AppHost> Launch() {
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.seed = 4;
    options.width = 270;
    options.height = 480;
    options.maxSeconds = 60;
    options.dataDir = (dir / "data").string();
    auto host = std::make_unique<AppHost>(options);
    EXPECT_TRUE(host->Start());
    return host;
  }
  /// Runs the steps to their end; a step that fails fails the test.
  static void Play(AppHost& host, const std::vector<std::string>& steps) {
    ScriptRunner& script = host.Script();
    for (const std::string& step : steps) script.Feed(nlohmann::json::parse(step), "tutor hand");
    while (!script.IsIdle() && host.RunOneFrame()) {
    }
    ASSERT_EQ(script.ExitStatus(), 0);
  }
  static std::string Wait(double seconds) { return R"({"op":"wait","seconds":)" + std::to_string(seconds) + "}"; }
  static std::string Touch(const char* phase, Vec2 at) {
    return R"({"op":"touch","phase":")" + std::string(phase) + R"(","x":)" + std::to_string(at.x) +
           R"(,"y":)" + std::to_string(at.y) + "}";
  }
  /// The hand when it is shown; nullptr while it is hidden (or not made yet).
  static const TutorHand* ShownHand(AppHost& host) { return host.GetWorld().FindObjectOfType<TutorHand>(); }

  // The day's gift comes with the first start of the day; later starts go straight on.
  static inline const std::vector<std::string> kToTheMenu = {
      R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10})",
      R"({"op":"click","target":"SubGiftPanel.OkButton","timeout":2,"optional":true})", R"({"op":"wait","seconds":1})"};

  const fs::path dir = fs::temp_directory_path() / ("pigmenta-tutor-" + std::to_string(::getpid()));
};

TEST_F(TutorHandTest, FirstPlayShowsItAtOnceAimingHidesItAndALaunchBringsItBack) {
  auto host = Launch();
  Play(*host, {R"({"op":"wait_for","target":"TermsPanel","timeout":5})", Wait(1),
               R"({"op":"click","target":"TermsPanel.AcceptButton"})"});
  Play(*host, kToTheMenu);
  EXPECT_EQ(ShownHand(*host), nullptr) << "no hand at the menu";
  Play(*host, {R"({"op":"click","target":"UILevelCTR.PlayButton"})", Wait(0.1)});
  EXPECT_NE(ShownHand(*host), nullptr) << "the very first play shows the hand at once";
  Play(*host, {R"({"op":"click","target":"ShellView.MainButton"})", Wait(1.5)});
  const TutorHand* hand = ShownHand(*host);
  ASSERT_NE(hand, nullptr);
  EXPECT_GT(hand->GetTransform().LocalScale().x, 0.75f) << "it has grown in and mimes the pull";

  std::vector<Vec2> pull;
  std::string why;
  ASSERT_TRUE(ShootGesture::ViewportPoints(host->GetWorld().FindObjectOfType<Catapult>(), 90.0f, 1.0f, pull, why)) << why;
  ASSERT_GE(pull.size(), 4u);
  Play(*host, {Touch("down", pull[0]), Touch("move", pull[1]), Touch("move", pull[2]), Touch("move", pull[3])});
  EXPECT_EQ(ShownHand(*host), nullptr) << "aiming the right way hides the hand before the release";
  std::vector<std::string> release;
  for (size_t i = 4; i + 1 < pull.size(); ++i) release.push_back(Touch("move", pull[i]));
  release.push_back(Touch("up", pull.back()));
  Play(*host, release);

  Play(*host, {Wait(4.5)});
  EXPECT_EQ(ShownHand(*host), nullptr) << "back too early";
  Play(*host, {Wait(1.0)});
  EXPECT_NE(ShownHand(*host), nullptr) << "5 s after the launch, with a shell loaded, the hand is back";
}

TEST_F(TutorHandTest, LaterPlaysShowItFiveSecondsAfterTheStart) {
  {
    auto first = Launch();
    Play(*first, {R"({"op":"wait_for","target":"TermsPanel","timeout":5})", Wait(1),
                  R"({"op":"click","target":"TermsPanel.AcceptButton"})"});
    Play(*first, kToTheMenu);
    Play(*first, {R"({"op":"click","target":"UILevelCTR.PlayButton"})", Wait(0.5), R"({"op":"quit"})"});
  }
  auto host = Launch();
  Play(*host, kToTheMenu);
  Play(*host, {R"({"op":"click","target":"UILevelCTR.PlayButton"})", Wait(4.6)});
  EXPECT_EQ(ShownHand(*host), nullptr) << "only the very first play shows it at once";
  Play(*host, {Wait(0.8)});
  EXPECT_NE(ShownHand(*host), nullptr);
}

}  // namespace
}  // namespace pigmenta
