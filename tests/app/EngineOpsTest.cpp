#include "app/EngineOps.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"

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

  int Run(const nlohmann::json& steps) {
    const fs::path script = dir / "script.json";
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
    SDL_Quit();
    return status;
  }
  nlohmann::json Dump(const char* name) const {
    std::ifstream file(dir / name);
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
  EXPECT_EQ(pressed["touches"][0]["position"], nlohmann::json::array({270.0, 240.0}));
  const nlohmann::json released = Dump("released.json")["input"];
  EXPECT_TRUE(released["back"].get<bool>());
  EXPECT_TRUE(released["touches"].empty()) << "the release was two frames ago";
}

TEST_F(ScriptedRun, ImpossibleTouchOrUnknownKeyFailsTheRun) {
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

}  // namespace
}  // namespace pigmenta
