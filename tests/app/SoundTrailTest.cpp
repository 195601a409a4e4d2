// What a player hears through one level, read from the dump's sound list of a headless run
// (whose audio device is silent): the click on Play, the launch, the bomb's explosion, the
// debris and, once the picture is whole, the level's closing chord, in that order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/scene/World.h"
#include "level/Level.h"
#include "game/flow/LevelCTR.h"
#include "level/PolyMeshBreakable.h"
#include "level/PolyPiece.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(SoundTrailTest, PlayShootAndSolveSoundInTheOrderTheyHappen) {
  const fs::path dir = fs::temp_directory_path() / ("pigmenta-sounds-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  AppOptions options;
  options.headless = true;
  options.fixedDt = 0.02;
  options.seed = 2;
  options.width = 270;
  options.height = 480;
  options.maxSeconds = 60;
  options.dataDir = (dir / "data").string();
  AppHost host(options);
  ASSERT_TRUE(host.Start());
  ScriptRunner& script = host.Script();
  const auto play = [&](std::initializer_list<std::string> steps) {
    for (const std::string& step : steps) script.Feed(json::parse(step), "sound trail");
    while (!script.IsIdle() && host.RunOneFrame()) {
    }
    ASSERT_EQ(script.ExitStatus(), 0);
  };
  play({R"({"op":"wait_for","target":"TermsPanel","timeout":5})", R"({"op":"wait","seconds":1})",
        R"({"op":"click","target":"TermsPanel.AcceptButton"})",
        R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10})",
        R"({"op":"click","target":"SubGiftPanel.OkButton"})", R"({"op":"wait","seconds":1})",
        R"({"op":"click","target":"UILevelCTR.PlayButton"})", R"({"op":"wait","seconds":1.2})",
        R"({"op":"click","target":"ShellView.MainButton"})", R"({"op":"wait","seconds":1})",
        R"({"op":"shoot","angle":90,"power":1})", R"({"op":"wait","seconds":1.5})"});
  // The rest of the picture breaks at once, as if every later shot had hit.
  LevelCTR* controller = host.GetWorld().FindObjectOfType<LevelCTR>();
  Level* level = controller ? controller->CurrentLevel() : nullptr;
  PolyMeshBreakable* picture = level ? level->GetMeshLevel() : nullptr;
  ASSERT_NE(picture, nullptr);
  for (const Ref<PolyPiece>& piece : picture->Pieces) {
    if (PolyPiece* live = piece.Get(); live && live->GetGameObject().ActiveInHierarchy()) live->DestroyPolygon();
  }
  const fs::path dumpFile = dir / "dump.json";
  play({R"({"op":"wait","seconds":2})", R"({"op":"dump","file":")" + dumpFile.string() + R"(","components":[]})"});

  std::ifstream file(dumpFile);
  const json dump = json::parse(file, nullptr, false);
  ASSERT_TRUE(dump.contains("sounds"));
  std::vector<std::string> heard;
  double previous = -1.0;
  for (const json& sound : dump["sounds"]) {
    heard.push_back(sound["type"]);
    EXPECT_GE(sound["time"].get<double>(), previous) << "oldest first";
    previous = sound["time"].get<double>();
  }
  // Each of these after the one before; other sounds may come in between.
  const std::vector<std::string> expected = {"UI_CLICK", "LEVEL_START", "CATAPULT_LAUNCH", "VFX_HOT_EPLOSION",
                                             "VFX_DEBRIS_WHOOSH", "VFX_RAYS"};
  auto at = heard.begin();
  for (const std::string& type : expected) {
    at = std::find(at, heard.end(), type);
    ASSERT_NE(at, heard.end()) << type << " missing or out of order in " << ::testing::PrintToString(heard);
    ++at;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pigmenta
