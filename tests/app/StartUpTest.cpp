// The game's start-up, run as the app runs it: headless, scripted, on a fresh data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "ui/LoaderBetween.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test runs the whole app in this process, in a folder named after the process id. Two Run
// calls in one test share the data folder, so the second one is a later start by the same player.
class StartUpTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("pigmenta-startup-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // The app's data sits one level below the script and the dumps. Run goes through `dir` without
  // descending, so it never reads or deletes anything in here.
  std::string DataDir() const { return (dir / "data").string(); }

  // Runs `steps` (a JSON array text) and returns the dumps it wrote, by file stem. The game
  // time at which "InGame" loaded is kept in `inGameAt`.
  std::map<std::string, json> Run(const std::string& steps, const std::string& lang = "en") {
    // The script lies among the dumps as another .json file, which is why the collecting loop
    // below skips the stem "script".
    const fs::path script = dir / "script.json";
    std::ofstream(script) << steps;
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.seed = 7;
    options.lang = lang;
    options.script = script.string();
    options.maxSeconds = 20;
    options.dataDir = DataDir();
    AppHost host(options);
    EXPECT_TRUE(host.Start());
    // Cleared for each run, so a run that never reaches the game scene leaves it empty instead of
    // showing the time of an earlier run.
    inGameAt.reset();
    // Connected before Run, whose frames load the scene. The lambda refers to `host`, and `loaded`
    // is declared after it, so the connection is destroyed first.
    Connection loaded = host.GetWorld().SceneLoaded.Connect([this, &host](const std::string& name) {
      if (name != "InGame") return;
      inGameAt = host.GetWorld().Time().gameTime;
      const auto* overlay = host.GetWorld().FindObjectOfType<LoaderBetween>(true);
      overlayCoversLoad = overlay && overlay->IsShown();
    });
    EXPECT_EQ(host.Run(), 0);
    std::map<std::string, json> dumps;
    // Each dump is deleted once parsed, so a later Run in the same test returns just its own, even
    // under the same name ("game" is written by both starts). Text that does not parse gives a
    // discarded value and no exception.
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".json" || entry.path().stem() == "script") continue;
      std::ifstream file(entry.path());
      dumps[entry.path().stem().string()] = json::parse(file, nullptr, false);
      fs::remove(entry.path());
    }
    return dumps;
  }

  // One dump step without a comma around it; the caller supplies the commas. `components` is the
  // inside of a JSON array, so each name brings its own quotes, as in
  // "LevelCTR","PolyMeshBreakable".
  std::string Dump(const std::string& name, const std::string& components = "") const {
    return R"({"op":"dump","file":")" + (dir / (name + ".json")).string() + R"(","components":[)" + components + "]}";
  }

  // Game time in seconds; empty while the last run has not loaded "InGame".
  std::optional<double> inGameAt;
  bool overlayCoversLoad = false;  // the game scene's overlay covered it as it loaded
};

// The terms, accepted once; the second start must not show them again.
TEST_F(StartUpTest, FirstStartAsksForTheTermsAndStoresTheNewPlayerBeforeTheGameScene) {
  // The first dump comes before the click on AcceptButton, so it shows the state while the
  // question is still open: no user and no stored profile.
  auto first = Run("[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},)" + Dump("terms") +
                   R"(,{"op":"wait","seconds":1},{"op":"click","target":"TermsPanel.AcceptButton"},)"
                   R"({"op":"wait","seconds":4},)" + Dump("game") + R"(,{"op":"quit"}])");
  const json& terms = first["terms"];
  EXPECT_EQ(terms["scene"], "Loading");
  EXPECT_EQ(terms["panels"], json::array({"TermsPanel"}));
  EXPECT_TRUE(terms["user"].is_null());
  EXPECT_FALSE(terms["prefs"].contains("USER_PROFILE"));

  const json& game = first["game"];
  EXPECT_EQ(game["scene"], "InGame");
  EXPECT_EQ(game["panels"], json::array({"SubGiftPanel"}));  // the first day's gift
  EXPECT_EQ(game["user"]["CurrentLevel"], 1);
  EXPECT_EQ(game["user"]["TotalLevel"], 1);
  EXPECT_EQ(game["user"]["NeedTutor"], true);
  EXPECT_EQ(game["user"]["Inventory"].size(), 2u);
  EXPECT_TRUE(game["prefs"].contains("USER_PROFILE"));

  // Dumps at about 1 s and 4 s: the first falls within the boot screen's hold, the second after
  // the latest time at which the game scene may load.
  auto second = Run("[" R"({"op":"wait","seconds":1},)" + Dump("boot") + R"(,{"op":"wait","seconds":3},)" +
                    Dump("game") + R"(,{"op":"quit"}])");
  EXPECT_EQ(second["boot"]["scene"], "Loading");
  EXPECT_EQ(second["boot"]["panels"], json::array());
  EXPECT_EQ(second["game"]["scene"], "InGame");
  // The whole user must come back as it was, which shows that the second start read the stored
  // profile and did not make a new player.
  EXPECT_EQ(second["game"]["user"], game["user"]);
  // The boot screen is held 2-3 s since start, then the overlay fades in (0.5 s).
  ASSERT_TRUE(inGameAt.has_value());
  EXPECT_TRUE(overlayCoversLoad) << "the game scene would flash its bare backdrop";
  // The earliest load is 2 + 0.5 = 2.5 s and the latest 3 + 0.5 = 3.5 s. The 1e-6 absorbs rounding
  // in the summed frame times; the 0.05 allows two frames of 0.02 s.
  EXPECT_GE(*inGameAt, 2.5 - 1e-6);
  EXPECT_LE(*inGameAt, 3.5 + 0.05);
}

TEST_F(StartUpTest, AProfileThatNoLongerReadsBringsTheTermsBackAndKeepsTheOldText) {
  fs::create_directories(dir / "data");
  {
    // The inner scope lets go of the preferences before Run starts the app on the same file.
    auto preferences = Preferences::Open((dir / "data" / "preferences.sqlite").string());
    ASSERT_TRUE(preferences);
    preferences->SetString("USER_PROFILE", "not a scrambled profile");
  }
  LogCapture capture;
  auto dumps = Run("[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},)" + Dump("terms") + R"(,{"op":"quit"}])");
  EXPECT_TRUE(capture.Contains("User cant be parsed"));
  EXPECT_EQ(dumps["terms"]["panels"], json::array({"TermsPanel"}));
  EXPECT_EQ(dumps["terms"]["prefs"]["USER_PROFILE_UNREADABLE"], "not a scrambled profile");
}

TEST_F(StartUpTest, RussianDevicesGetTheRussianTexts) {
  // Asking for the Label component puts the labels' texts into the dump, where the loop below
  // looks for the Russian one.
  auto dumps = Run("[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":0.5},)" +
                       Dump("terms", R"("Label")") + R"(,{"op":"quit"}])",
                   "ru");
  bool russian = false;
  for (const json& object : dumps["terms"]["objects"]) {
    const std::string text = object["Label"].value("Text", "");
    russian |= text.find("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBD\xD1\x8F\xD1\x82\xD1\x8C") != std::string::npos;  // "Принять"
  }
  EXPECT_TRUE(russian);
  EXPECT_EQ(dumps["terms"]["prefs"]["Lang"], 1);
}

TEST_F(StartUpTest, TheFirstLevelBuildsUpInTheGameSceneAndWaitsAtTheMenuWhole) {
  // This run only stores a player by accepting the terms; its dumps are not needed. The run after
  // it then goes to the game scene without a click.
  Run("[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":1},)"
      R"({"op":"click","target":"TermsPanel.AcceptButton"},{"op":"wait","seconds":0.5},{"op":"quit"}])");
  auto dumps = Run("[" R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10},)" +
                   Dump("ready", R"("LevelCTR","PolyMeshBreakable")") + R"(,{"op":"quit"}])");
  const json& ready = dumps["ready"];
  ASSERT_TRUE(inGameAt.has_value());
  // The pieces come alive once the artwork has flown in, waved and settled: about 3 s.
  const double sinceScene = ready["time"]["game"].get<double>() - *inGameAt;
  EXPECT_GT(sinceScene, 2.0);
  EXPECT_LT(sinceScene, 4.5);
  // The two components may sit on different objects, so each is picked up wherever it appears. A
  // controller that was not found stays null and fails the state check.
  json controller, picture;
  for (const json& object : ready["objects"]) {
    if (object.contains("LevelCTR")) controller = object["LevelCTR"];
    if (object.contains("PolyMeshBreakable")) picture = object["PolyMeshBreakable"];
  }
  EXPECT_EQ(controller["CurrentState"], "START");
  // Must stop the test here: on a null picture, reading TotalPieces as an int would throw.
  ASSERT_TRUE(picture.is_object());
  EXPECT_GT(picture["TotalPieces"].get<int>(), 50);
  EXPECT_EQ(picture["PiecesLeft"], picture["TotalPieces"]);
}

}  // namespace
}  // namespace pigmenta
