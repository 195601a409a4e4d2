/*
 * Plays JSON step lists through a whole headless AppHost and judges them by the exit status and by
 * the files that dump steps leave behind. A test puts the path from DumpStep into its steps, calls
 * Run, and reads the file back with Dump once the host is gone. All files of a test live in one
 * scratch folder, including the data folder, so state prepared there before Run is what the game
 * finds. The cases cover input steps, malformed steps, steps that must not hang or overflow, and
 * stored bytes that are not valid text.
 */
#include "app/EngineOps.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/storage/Preferences.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Runs a script headless with a fixed step, as end-to-end tests do.
class ScriptedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pigmenta-ops-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Returns the host's exit status, or -1 when the host did not start. Repeated calls within a
  // test share the data folder, since only TearDown clears it.
  int Run(const nlohmann::json& steps) {
    const fs::path script = dir / "script.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the host opens it.
    std::ofstream(script) << steps.dump();
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.script = script.string();
    options.dataDir = (dir / "data").string();
    int status = -1;
    {
      AppHost host(options);
      if (host.Start()) status = host.Run();
    }
    // Comes after the block so that the host is destroyed while SDL is still up. The next Run then
    // starts SDL afresh.
    SDL_Quit();
    return status;
  }
  nlohmann::json Dump(const char* name) const {
    std::ifstream file(dir / name);
    // With exceptions off, a missing or broken file gives a discarded value instead of throwing.
    return nlohmann::json::parse(file, nullptr, false);
  }
  std::string DumpStep(const char* name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(ScriptedRun, TouchAndKeyStepsReachTheGameAsInput) {
  const nlohmann::json steps = {
      {{"op", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.25}},
      {{"op", "dump"}, {"file", DumpStep("pressed.json")}},
      {{"op", "touch"}, {"phase", "move"}, {"x", 0.25}, {"y", 0.5}, {"finger", 0}},
      {{"op", "touch"}, {"phase", "up"}, {"x", 0.25}, {"y", 0.5}},
      {{"op", "key"}, {"key", "back"}},
      {{"op", "dump"}, {"file", DumpStep("released.json")}},
  };
  ASSERT_EQ(Run(steps), 0);
  const nlohmann::json pressed = Dump("pressed.json")["input"];
  ASSERT_EQ(pressed["touches"].size(), 1u);
  EXPECT_EQ(pressed["touches"][0]["phase"], "Began");
  // Script positions are fractions of the screen: 0.5 of 540 is 270 and 0.25 of 960 is 240.
  EXPECT_EQ(pressed["touches"][0]["position"], nlohmann::json::array({270.0, 240.0}));
  const nlohmann::json released = Dump("released.json")["input"];
  EXPECT_TRUE(released["back"].get<bool>());
  EXPECT_TRUE(released["touches"].empty()) << "the release was two frames ago";
}

TEST_F(ScriptedRun, ImpossibleTouchOrUnknownKeyFailsTheRun) {
  // In order: a release with no finger down, an unknown phase, a missing y, a finger that is not
  // whole, an unknown key. Each runs alone, because the first failing step ends its script.
  const nlohmann::json steps[] = {
      {{{"op", "touch"}, {"phase", "up"}, {"x", 0.5}, {"y", 0.5}}},
      {{{"op", "touch"}, {"phase", "hover"}, {"x", 0.5}, {"y", 0.5}}},
      {{{"op", "touch"}, {"phase", "down"}, {"x", 0.5}}},
      {{{"op", "touch"}, {"phase", "down"}, {"x", 0.5}, {"y", 0.5}, {"finger", 1.5}}},
      {{{"op", "key"}, {"key", "home"}}},
  };
  for (const nlohmann::json& script : steps) {
    EXPECT_EQ(Run(script), ScriptRunner::kExitScriptFailed) << script.dump();
  }
}

// Steps that could hang the run or overflow the clock end it with their line instead; a dump
// of values that are not UTF-8 is written, not aborted.
TEST_F(ScriptedRun, StepsThatCouldHangOrOverflowFailClearly) {
  // Game time stands still while paused, so a one-second wait could not end. The two clock jumps
  // are far out of range in either direction.
  const nlohmann::json steps[] = {
      {{{"op", "pause"}}, {{"op", "wait"}, {"seconds", 1}}},
      {{{"op", "advance_clock"}, {"seconds", 1e300}}},
      {{{"op", "advance_clock"}, {"seconds", -1e12}}},
  };
  for (const nlohmann::json& script : steps) {
    EXPECT_EQ(Run(script), ScriptRunner::kExitScriptFailed) << script.dump();
  }
  // The near misses that must pass: a wait of 0 while paused, and a jump of 100 years,
  // 3,153,600,000 s, which is already too large for a signed 32-bit count.
  const nlohmann::json paused = {{{"op", "pause"}}, {{"op", "wait"}, {"seconds", 0}}, {{"op", "resume"}},
                                 {{"op", "advance_clock"}, {"seconds", 86400.0 * 365 * 100}}};
  EXPECT_EQ(Run(paused), 0);
}

TEST_F(ScriptedRun, ADumpOfBytesThatAreNotUtf8IsWritten) {
  {
    fs::create_directories(dir / "data");
    // Opens the database the host will use, at the same path. The block closes it again before Run
    // starts.
    auto store = Preferences::Open((dir / "data" / "preferences.sqlite").string());
    // The length of 8 takes in the literal's closing zero. 0xFF and 0xFE occur nowhere in UTF-8,
    // and 0xE9 would need continuation bytes where a space follows.
    store->SetString("Broken", std::string("caf\xe9 \xff\xfe", 8));
  }
  ASSERT_EQ(Run({{{"op", "dump"}, {"file", DumpStep("bytes.json")}}}), 0);
  const nlohmann::json dump = Dump("bytes.json");
  ASSERT_FALSE(dump.is_discarded());
  bool found = false;
  // Looks for the key alone; what the dump writes in place of the bad bytes is not checked.
  for (const auto& [key, value] : dump["prefs"].items()) found = found || key == "Broken";
  EXPECT_TRUE(found) << dump["prefs"].dump();
}

}  // namespace
}  // namespace pigmenta
