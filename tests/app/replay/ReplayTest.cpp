// A scripted level recorded with three shots plays again, twice, into the very same state;
// and a recording that cannot play the same is refused or reported, never half-played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A file that is missing or does not parse gives a discarded value instead of an exception.
json ReadJsonFile(const std::string& path) {
  std::ifstream file(path);
  return json::parse(file, nullptr, false);
}

// The temporary stream closes at the end of the statement, so the file is complete before a run
// reads it.
void WriteJsonFile(const std::string& path, const json& document) { std::ofstream(path) << document.dump(); }

// A refused start leaves `status` at -1, which keeps "never ran" apart from a run that ended with
// an exit code.
struct RunResult {
  bool started = false;
  int status = -1;
};

// The host is destroyed on return, so two runs never overlap and a test reads the files only after
// the host is gone.
RunResult RunHost(const AppOptions& options) {
  AppHost host(options);
  RunResult result;
  result.started = host.Start();
  if (result.started) result.status = host.Run();
  return result;
}

// The tests share one folder and one recording. They must leave run.json as it is: a test that
// needs a changed recording edits a copy in memory and writes it under another name.
class ReplayTest : public ::testing::Test {
 protected:
  // One recorded run for every test: it takes a few seconds of wall time.
  static void SetUpTestSuite() {
    folder_ = new testing::TempFolder();
    // A clock jump and a pause with its resume lie between the first two shots, so the replay has
    // to repeat more than touches. The angles and powers vary from shot to shot.
    std::ofstream(*folder_ / "script.json")
        << "[" R"({"op":"wait_for","target":"TermsPanel","timeout":5},{"op":"wait","seconds":1},)"
           R"({"op":"click","target":"TermsPanel.AcceptButton"},)"
           R"({"op":"wait_for","target":"PolyMeshBreakable","timeout":10},)"
           R"({"op":"click","target":"SubGiftPanel.OkButton"},{"op":"wait","seconds":1},)"
           R"({"op":"click","target":"UILevelCTR.PlayButton"},{"op":"wait","seconds":1.2},)"
           R"({"op":"click","target":"ShellView.MainButton"},{"op":"wait","seconds":1},)"
           R"({"op":"shoot","angle":80,"power":1},{"op":"wait","seconds":0.6},)"
           R"({"op":"advance_clock","seconds":3600},{"op":"pause"},{"op":"resume"},)"
           R"({"op":"shoot","angle":95,"power":0.8},{"op":"wait","seconds":0.4},)"
           R"({"op":"shoot","angle":110,"power":1},{"op":"wait","seconds":1.5}])";
    AppOptions options;
    options.headless = true;
    options.seed = 5;
    options.width = 270;
    options.height = 480;
    options.network = "on";
    options.script = *folder_ / "script.json";
    options.maxSeconds = 40;
    options.dataDir = *folder_ / "recorded-data";
    // The recording and the dump come from the same run, so the end state in one can be checked
    // against the other.
    options.record = Recording();
    options.dump = *folder_ / "recorded.json";
    // Only kept here; each test asserts it first, because its own result would mean nothing after
    // a failed recording.
    recordedStatus_ = RunHost(options).status;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string Recording() { return *folder_ / "run.json"; }
  static std::string Path(const std::string& name) { return *folder_ / name; }

  // Seed, screen size, network and script are not passed again, so a replay that matches cannot
  // owe it to these options.
  static AppOptions ReplayOptions(const std::string& recording, const std::string& dump) {
    AppOptions options;
    options.replay = recording;
    options.dump = dump;
    return options;
  }

  static inline testing::TempFolder* folder_ = nullptr;
  static inline int recordedStatus_ = -1;
};

TEST_F(ReplayTest, TwoReplaysEndInTheRecordedState) {
  ASSERT_EQ(recordedStatus_, 0);
  const json recorded = ReadJsonFile(Path("recorded.json"));
  // Holds all the dumped objects, not only shots.
  const json shots = recorded["objects"];
  ASSERT_TRUE(recorded["state_hash"].is_string());
  // The run did what it is recorded for: three shots broke pieces of the picture.
  bool broken = false;
  for (const json& object : shots) {
    if (object.contains("LevelCTR")) {
      EXPECT_EQ(object["LevelCTR"]["NumShotsMade"], 3);
    }
    if (object.contains("PolyMeshBreakable")) {
      broken = object["PolyMeshBreakable"]["PiecesLeft"] < object["PolyMeshBreakable"]["TotalPieces"];
    }
  }
  EXPECT_TRUE(broken);
  // The recording carries the hash of its end state, which is what a replay is measured against.
  EXPECT_EQ(ReadJsonFile(Recording())["state_hash"], recorded["state_hash"]);

  // The second replay runs in the same process, so it also shows that the first left nothing
  // behind that changes the outcome. The log capture is new each time, so each replay must write
  // its own line.
  for (const char* dump : {"replay-1.json", "replay-2.json"}) {
    LogCapture log;
    const RunResult replay = RunHost(ReplayOptions(Recording(), Path(dump)));
    ASSERT_TRUE(replay.started) << dump;
    EXPECT_EQ(replay.status, 0) << dump;
    EXPECT_TRUE(log.Contains("is the recorded one")) << dump;
    const json replayed = ReadJsonFile(Path(dump));
    EXPECT_EQ(replayed["state_hash"], recorded["state_hash"]) << dump;
    EXPECT_EQ(replayed["state_hash_parts"], recorded["state_hash_parts"]) << dump;
    EXPECT_EQ(replayed["user"], recorded["user"]) << dump;
    EXPECT_EQ(replayed["time"], recorded["time"]) << dump;
  }
}

TEST_F(ReplayTest, ARunThatGoesAnotherWayIsReported) {
  ASSERT_EQ(recordedStatus_, 0);
  // The script's last three touches are the shots: without them nothing breaks.
  json recording = ReadJsonFile(Recording());
  // Refers into `recording`, so it is valid only until the array is replaced below.
  const json& events = recording["events"];
  std::vector<size_t> downs;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i]["type"] == "input" && events[i]["input"]["kind"] == "finger_down") downs.push_back(i);
  }
  ASSERT_GE(downs.size(), 3u);
  // The third "finger_down" from the end: with seven of them, downs[4].
  const size_t firstShot = downs[downs.size() - 3];
  json kept = json::array();
  for (size_t i = 0; i < events.size(); ++i) {
    // From the first shot on, every input event goes, moves and releases included, so no touch is
    // left half done. Events of other types stay in their order.
    if (i < firstShot || events[i]["type"] != "input") kept.push_back(events[i]);
  }
  recording["events"] = kept;
  WriteJsonFile(Path("diverging.json"), recording);

  LogCapture log;
  const RunResult replay = RunHost(ReplayOptions(Path("diverging.json"), Path("diverged.json")));
  ASSERT_TRUE(replay.started);
  // Unlike a refused recording, this one starts and plays; the difference shows in the exit status
  // at its end.
  EXPECT_EQ(replay.status, AppHost::kExitReplayDiverged);
  EXPECT_TRUE(log.Contains("but the recorded run ended in")) << "no line for the diverged replay";
  EXPECT_TRUE(log.Contains("pieces")) << "the line names what differs";
}

TEST_F(ReplayTest, ARecordingThatCannotPlayTheSameIsRefused) {
  ASSERT_EQ(recordedStatus_, 0);
  const json good = ReadJsonFile(Recording());
  // One way to spoil a good recording, and a part of the log line that must name the reason.
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* line;
  };
  const Case cases[] = {
      {"another build", [](json& r) { r["build"] = "pigmenta 0.0 0123456789ab GNU-1 Debug"; }, "was made by another build"},
      {"not a recording", [](json& r) { r = json::array({1, 2}); }, "is not an object"},
      {"a future format", [](json& r) { r["version"] = 99; }, "format version"},
      {"events out of order", [](json& r) { std::swap(r["events"][0], r["events"][r["events"].size() - 1]); }, "out of order"},
      {"a file outside the data folder",
       [](json& r) { r["start"]["files"] = json::array({{{"name", "../escape.txt"}, {"base64", "aGk="}}}); },
       "is not a file of the data folder"},
      {"an unknown input", [](json& r) { r["events"][0]["input"]["kind"] = "telepathy"; }, "unknown input kind"},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so the refusal comes from that one change alone.
    json spoiled = good;
    c.spoil(spoiled);
    WriteJsonFile(Path("spoiled.json"), spoiled);
    // A folder of its own for each case, so one left by an earlier case cannot be mistaken for
    // this one's.
    const std::string data = Path(std::string("data-") + c.name);
    AppOptions options = ReplayOptions(Path("spoiled.json"), Path("spoiled-dump.json"));
    options.dataDir = data;
    LogCapture log;
    EXPECT_FALSE(RunHost(options).started) << c.name;
    EXPECT_TRUE(log.Contains(c.line)) << c.name;
    EXPECT_FALSE(fs::exists(data)) << c.name << ": a refused replay leaves no data folder";
    // From a data folder such as "data-not a recording", the name "../escape.txt" would land
    // directly in the shared folder, so that is where to look.
    EXPECT_FALSE(fs::exists(folder_->Path() + "/escape.txt")) << c.name;
  }
}

TEST_F(ReplayTest, AReplayNeverPlaysIntoAFolderWithProgress) {
  ASSERT_EQ(recordedStatus_, 0);
  // The recorded run's own folder holds the player's progress now.
  const std::string data = Path("recorded-data");
  // The time of the last write stands as witness: if the refused run wrote to the player's
  // preferences, it would change.
  const auto before = fs::last_write_time(data + "/preferences.sqlite");
  // The recording is the good one, so the folder in use is the only reason left for the refusal.
  AppOptions options = ReplayOptions(Recording(), Path("unused.json"));
  options.dataDir = data;
  LogCapture log;
  EXPECT_FALSE(RunHost(options).started);
  EXPECT_TRUE(log.Contains("its data folder must be empty"));
  EXPECT_EQ(fs::last_write_time(data + "/preferences.sqlite"), before);
}

}  // namespace
}  // namespace pigmenta
