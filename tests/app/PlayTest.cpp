// Play as a script drives it: the menu, the gift, a shot that breaks part of the picture,
// the progress it reports, and leaving the level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays a first start through to a shot and then leaves the level, all from one script in a
// headless game. The script writes two dumps, "shot" after the shot and "left" after the back
// button. Once the host is gone the test reads both and compares them: pieces, progress and loaded
// shell in the first, state and lives across the two.
TEST(PlayTest, AShotBreaksPiecesAndLeavingTakesALife) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-play-" + std::to_string(::getpid()));
  // Clears what an aborted run may have left, since the script waits for the terms panel of a
  // first start.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto dump = [&dir](const std::string& name) {
    return R"({"op":"dump","file":")" + (dir / (name + ".json")).string() +
           R"(","components":["LevelCTR","PolyMeshBreakable","Catapult"]})";
  };
  // The order follows the screens: terms, gift, play, then the shell panel, which has to be closed
  // before the shot. The waits give each change time to settle before the next click.
  std::ofstream(dir / "script.json") << "[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":1},)"
                                        R"({"op":"click","target":"TermsPanel.AcceptButton"},)"
                                        R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10},)"
                                        R"({"op":"click","target":"SubGiftPanel.OkButton"},{"op":"wait","seconds":1},)"
                                        R"({"op":"click","target":"UILevelCTR.PlayButton"},{"op":"wait","seconds":1.2},)"
                                        R"({"op":"click","target":"ShellView.MainButton"},{"op":"wait","seconds":1},)"
                                        R"({"op":"shoot","angle":90,"power":1},{"op":"wait","seconds":1.5},)" +
                                            dump("shot") +
                                            R"(,{"op":"click","target":"UILevelCTR.BackButton"},{"op":"wait","seconds":1.5},)" +
                                            dump("left") + R"(,{"op":"quit"}])";
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = 2;
  options.width = 270;
  options.height = 480;
  options.script = (dir / "script.json").string();
  options.maxSeconds = 40;
  options.dataDir = (dir / "data").string();
  {
    AppHost host(options);
    ASSERT_TRUE(host.Start());
    ASSERT_EQ(host.Run(), 0);
  }
  // Flattens a dump to one entry per component type, next to the user, so that checks can index by
  // type. If two objects carry the same type, the later one wins.
  const auto read = [&dir](const std::string& name) {
    std::ifstream file(dir / (name + ".json"));
    const json all = json::parse(file, nullptr, false);
    json merged = {{"user", all["user"]}};
    for (const json& object : all["objects"]) {
      for (const auto& [type, fields] : object.items()) {
        // "path" sits among an object's components but is not one of them.
        if (type != "path") merged[type] = fields;
      }
    }
    return merged;
  };
  const json shot = read("shot");
  EXPECT_EQ(shot["LevelCTR"]["CurrentState"], "GAME");
  EXPECT_EQ(shot["LevelCTR"]["NumShotsMade"], 1);
  EXPECT_LT(shot["PolyMeshBreakable"]["PiecesLeft"], shot["PolyMeshBreakable"]["TotalPieces"]);
  EXPECT_GT(shot["LevelCTR"]["LevelProgressPrevious"].get<double>(), 0.0);
  EXPECT_TRUE(shot["Catapult"]["LoadedShell"].is_string());  // the next shell is loaded

  const json left = read("left");
  EXPECT_EQ(left["LevelCTR"]["CurrentState"], "RETRY");
  const auto health = [](const json& user) {
    for (const json& res : user["Inventory"]) {
      if (res["Type"] == "HEALTH") return res["Amount"]["I1"].get<int>();
    }
    // No HEALTH entry gives -1. Missing from both dumps, it still fails the check below, as -1 is
    // not -2.
    return -1;
  };
  // Leaving after a shot costs exactly one life: with 5 in the first dump, the second must show 4.
  EXPECT_EQ(health(left["user"]), health(shot["user"]) - 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pigmenta
