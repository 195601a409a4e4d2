/*
 * Runs the whole application headless on small JSON scripts and checks what comes out: exit
 * status, log lines, the dump, the screenshot and the lifecycle hooks. The fixture writes the
 * script into a temporary folder and builds options that point the host at it, with a fixed time
 * step. Tests that need their own objects start the host, fill its world and only then call Run.
 * The last test launches the built executable instead, to cover its command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "support/Recorder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class AutomationTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's files; within
  // one process, TearDown empties the place for the next test.
  fs::path dir = fs::temp_directory_path() / ("pigmenta-automation-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::string WriteScript(const std::string& text) {
    const fs::path path = dir / "script.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a host reads it.
    std::ofstream(path) << text;
    return path.string();
  }
  AppOptions Options(const std::string& script) {
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.script = script;
    // A limit for scripts that would not end by themselves; tests without a script lower it to end
    // the run.
    options.maxSeconds = 30;
    options.dataDir = (dir / "data").string();
    return options;
  }
  int RunScript(const std::string& text) {
    AppHost host(Options(WriteScript(text)));
    // A failed start gives -1, which no case expects, so it cannot pass for a script's own
    // outcome.
    if (!host.Start()) return -1;
    return host.Run();
  }
};

// Each row is a complete run with its own host. Status 0 means the script went through, 3 that it
// was rejected or a step failed; the expected line only has to appear as part of the log.
TEST_F(AutomationTest, ScriptOutcomes) {
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* line;  // a line the run must log, if any
  };
  const Case cases[] = {
      {"steps pass", R"([{"op":"wait","seconds":0.1},{"op":"advance_clock","seconds":60},{"op":"pause"},{"op":"resume"}])", 0, nullptr},
      {"unknown op", R"([{"op":"fly"}])", 3, "step 1 ({\"op\":\"fly\"}) failed: unknown op \"fly\""},
      {"shoot with no catapult", R"([{"op":"shoot","angle":90,"power":1}])", 3, "failed: no active Catapult"},
      {"optional step skipped", R"([{"op":"click","target":"X","optional":true},{"op":"wait","seconds":0.02}])", 0,
       "optional step 1"},
      {"wait_for times out", R"([{"op":"wait_for","target":"Nothing","timeout":0.2}])", 3, "no active Nothing after 0.2 s"},
      {"not an array", R"({"op":"wait"})", 3, "is not a JSON array of steps"},
      {"step without op", R"([{"seconds":1}])", 3, "step 1 has no \"op\""},
      {"broken JSON", R"([{"op":)", 3, "is not a JSON array of steps"},
      // A value of the wrong type is the script's mistake: the step fails saying so, and being
      // optional does not excuse a malformed step.
      {"seconds as text", R"([{"op":"wait","seconds":"two"}])", 3, "\"seconds\" must be a number, not \"two\""},
      {"state as a number", R"([{"op":"wait_state","state":5}])", 3, "\"state\" must be a string, not 5"},
      {"optional as text", R"([{"op":"wait","seconds":0.1,"optional":"yes"}])", 3, "\"optional\" must be true or false"},
      {"timeout as text", R"([{"op":"wait_for","target":"X","timeout":"5","optional":true}])", 3,
       "\"timeout\" must be a number of seconds, not \"5\""},
      {"negative timeout", R"([{"op":"wait_for","target":"X","timeout":-1}])", 3, "\"timeout\" must be a number"},
      {"click target as a number", R"([{"op":"click","target":5}])", 3, "\"target\" must be a string"},
      {"clock without seconds", R"([{"op":"advance_clock"}])", 3, "no \"seconds\""},
      {"touch finger as text", R"([{"op":"touch","phase":"down","x":0.5,"y":0.5,"finger":"one"}])", 3,
       "\"finger\" must be a whole number"},
      {"dump components not strings", R"([{"op":"dump","file":"d.json","components":"LevelCTR"}])", 3,
       "\"components\" must be an array of strings"},
      {"shoot power as text", R"([{"op":"shoot","angle":90,"power":"full"}])", 3, "\"power\" must be a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so a line logged by an earlier script cannot satisfy this one.
    LogCapture capture;
    EXPECT_EQ(RunScript(c.script), c.status);
    if (c.line) {
      // On failure the last logged line is printed as a hint; the check for an empty log keeps
      // back() valid.
      EXPECT_TRUE(capture.Contains(c.line)) << (capture.Lines().empty() ? "" : capture.Lines().back());
    }
  }
}

TEST_F(AutomationTest, DumpHasEverySectionAndTheAskedComponents) {
  const std::string dumpPath = (dir / "dump.json").string();
  // The raw string is cut in two to insert the dump's path. The wait before the dump lets game
  // time pass, which the test checks below.
  AppHost host(Options(WriteScript(R"([{"op":"wait","seconds":0.2},{"op":"dump","file":")" + dumpPath +
                                   R"(","components":["Recorder"]}])")));
  ASSERT_TRUE(host.Start());
  World& world = host.GetWorld();
  // The world is prepared between Start and Run, so all of this exists when the script reaches its
  // dump step.
  world.Clock().Set({2027, 1, 5, 9, 30, 0});
  GameObject* parent = world.CreateObject("Root");
  // Of the three objects only Child is both active and a carrier of the requested Recorder: Root
  // has none and Hidden is inactive.
  world.CreateObject("Child", &parent->GetTransform())->AddComponent<test::Recorder>();
  world.CreateObject("Hidden", nullptr, false)->AddComponent<test::Recorder>();
  world.Services().Get<Preferences>()->SetInt("Lang", 1);
  // Text that looks like JSON must come back as the same string, not as an object.
  world.Services().Get<Preferences>()->SetString("Note", "{}");
  LogWarning("something odd");
  ASSERT_EQ(host.Run(), 0);

  std::ifstream file(dumpPath);
  // With exceptions off, broken JSON gives a discarded value, which the next line turns into a
  // plain test failure.
  const nlohmann::json dump = nlohmann::json::parse(file, nullptr, false);
  ASSERT_FALSE(dump.is_discarded());
  for (const char* key : {"scene", "time", "panels", "user", "prefs", "errors", "objects"}) {
    EXPECT_TRUE(dump.contains(key)) << key;
  }
  EXPECT_EQ(dump["time"]["clock"], "2027-01-05T09:30:00");
  EXPECT_EQ(dump["prefs"]["Lang"], 1);
  EXPECT_EQ(dump["prefs"]["Note"], "{}");
  EXPECT_TRUE(fs::exists(dir / "data" / "preferences.sqlite"));
  EXPECT_TRUE(fs::exists(dir / "data" / "pigmenta.log"));
  // Slightly under the 0.2 s waited, to leave room for rounding when steps of 0.02 are added up.
  EXPECT_GT(dump["time"]["game"].get<double>(), 0.19);
  ASSERT_EQ(dump["objects"].size(), 1u);  // the inactive object is left out
  EXPECT_EQ(dump["objects"][0]["path"], "Root/Child");
  EXPECT_TRUE(dump["objects"][0].contains("Recorder"));
  bool warned = false;
  // Other messages may be logged during the run, so the warning is searched for rather than
  // expected at a fixed position.
  for (const auto& line : dump["errors"]) warned |= line.get<std::string>() == "[Warning] something odd";
  EXPECT_TRUE(warned);
}

// The 100 s wait after the quit must not be played: game time has to stay below 1 s.
TEST_F(AutomationTest, QuitRunsPauseThenQuitHooksAndEndsTheRun) {
  test::Journal journal;
  AppHost host(Options(WriteScript(R"([{"op":"quit"},{"op":"wait","seconds":100}])")));
  ASSERT_TRUE(host.Start());
  host.GetWorld().CreateObject("a")->AddComponent<test::Recorder>()->Bind(journal, "a");
  EXPECT_EQ(host.Run(), 0);
  EXPECT_EQ(test::Only(journal, "Pause"), (test::Journal{"a.Pause"}));
  EXPECT_EQ(test::Only(journal, "Quit"), (test::Journal{"a.Quit"}));
  EXPECT_LT(host.GetWorld().Time().gameTime, 1.0);
}

TEST_F(AutomationTest, ScreenshotOnQuitWritesThePngOfTheClearedFrame) {
  AppOptions options = Options("");
  // With no script, maxSeconds ends the run: 0.1 s at 0.02 a step is five steps, which the last
  // check confirms.
  options.script.clear();
  options.maxSeconds = 0.1;
  options.screenshot = (dir / "shot.png").string();
  AppHost host(options);
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.Run(), 0);
  std::ifstream png(options.screenshot, std::ios::binary);
  // Zeroed, so an unreadable file fails the comparison instead of leaving stray bytes. A PNG's
  // first byte is not a letter; the name follows in bytes 1 to 3.
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_NEAR(host.GetWorld().Time().gameTime, 0.1, 1e-9);
}

TEST_F(AutomationTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  AppOptions options = Options("");
  options.script.clear();
  options.maxSeconds = 0.1;
  // The parent folder is never created, so the write fails although the run itself is ordinary.
  options.screenshot = (dir / "no-such-folder" / "shot.png").string();
  AppHost host(options);
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.Run(), AppHost::kExitScreenshotFailed);
}

TEST_F(AutomationTest, TheExecutableRejectsBadOptions) {
  const std::string exe = std::string(PIGMENTA_BINARY_DIR) + "/src/app/pigmenta";
  struct Case {
    const char* args;
    bool ok;
  };
  const Case cases[] = {
      {"--help", true},
      {"--lang de", false},
      {"--clock yesterday", false},
      {"--fixed-dt 5", false},
      {"--script /no/such/file.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The shell discards the output, and only zero or nonzero is compared, because the encoding of
    // system()'s result depends on the platform.
    const int status = std::system((exe + " " + c.args + " >/dev/null 2>&1").c_str());
    EXPECT_EQ(status == 0, c.ok);
  }
}

}  // namespace
}  // namespace pigmenta
