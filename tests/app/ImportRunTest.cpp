// A player's own picture, the way a player brings it: `pigmenta --import FILE [--name NAME]`
// from the command line, or a file dropped onto the running game, which bakes it with a
// progress bar, shows it in the gallery under "My pictures" and plays it like any level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"
#include "app/ImportCommand.h"
#include "engine/storage/FolderLock.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the import of a player's picture end to end, once through the command and once through a
// file dropped onto a headless game. The command tests judge the exit code and the names left in
// the pictures folder. The drop tests join step strings into a JSON script, let the game play it,
// and read back the dumps that the script wrote. Command, game and checks meet in one data folder
// under the fixture's temp directory, which is made before a test and removed after it.
const std::string kLake = std::string(PIGMENTA_SOURCE_DIR) + "/tests/game/config/fixtures/lake.png";

class ImportRunTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder. Tests
  // within one process get the same path, so they rely on TearDown to empty it.
  fs::path dir = fs::temp_directory_path() / ("pigmenta-import-run-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::string DataDir() const { return (dir / "data").string(); }

  // Calls the command in this process and returns its exit code. An empty name is the default, for
  // tests that give none.
  int Import(const std::string& file, const std::string& name = "") {
    AppOptions options;
    options.dataDir = DataDir();
    options.importFile = file;
    options.importName = name;
    return RunImportCommand(options);
  }
  // Names of the stored pictures; a set, because a directory is listed in no fixed order.
  std::set<std::string> Pictures() const {
    std::set<std::string> names;
    // directory_iterator throws on a missing folder, and before the first stored picture there may
    // be none. That case counts as no pictures.
    if (fs::exists(dir / "data" / "pictures"))
      for (const auto& entry : fs::directory_iterator(dir / "data" / "pictures")) names.insert(entry.path().filename().string());
    return names;
  }
  // Plays a script in a fresh host and returns what its steps dumped to dump.json. Other dump
  // files, such as play.json, are left for the test to read. A missing or broken dump parses to a
  // discarded value instead of throwing.
  json Run(const std::string& steps) {
    const fs::path script = dir / "script.json";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the host starts.
    std::ofstream(script) << steps;
    AppOptions options;
    options.headless = true;
    // A fixed step and seed keep the run independent of the machine's speed: one second of waiting
    // is 50 frames of 0.02.
    options.fixedDt = 0.02;
    options.seed = 3;
    options.lang = "en";
    options.script = script.string();
    options.maxSeconds = 40;
    options.dataDir = DataDir();
    AppHost host(options);
    EXPECT_TRUE(host.Start());
    EXPECT_EQ(host.Run(), 0);
    std::ifstream file(dir / "dump.json");
    return json::parse(file, nullptr, false);
  }
  // One dump step without a comma after it; the caller adds one if more steps follow. `components`
  // goes between the brackets as it is, so its names must come already quoted and separated by
  // commas.
  std::string Dump(const std::string& components) const {
    return R"({"op":"dump","file":")" + (dir / "dump.json").string() + R"(","components":[)" + components + "]}";
  }
  // Every object of the dump that carries `type`.
  static std::vector<json> Objects(const json& dump, const std::string& type) {
    std::vector<json> found;
    for (const json& object : dump["objects"])
      if (object.contains(type)) found.push_back(object[type]);
    return found;
  }
  // Ends in a comma, so another step has to follow. The gift click is optional: if the panel does
  // not show within 3 seconds, the script goes on.
  static constexpr const char* kToTheMenu =
      R"({"op":"wait_for","target":"TermsPanel","timeout":8},{"op":"click","target":"TermsPanel.AcceptButton"},)"
      R"({"op":"wait_state","state":"START","timeout":15},)"
      R"({"op":"click","target":"SubGiftPanel.OkButton","timeout":3,"optional":true},)";
};

TEST_F(ImportRunTest, TheCommandImportsAPictureAndRefusesWhatItCannotUse) {
  EXPECT_EQ(Import(kLake, "Lake"), 0);
  EXPECT_EQ(Pictures(), (std::set<std::string>{"Lake"}));
  EXPECT_EQ(Import(kLake, "Lake"), kExitImportRefused);  // the name is taken
  const fs::path text = dir / "notes.png";
  std::ofstream(text) << "not a picture";
  EXPECT_EQ(Import(text.string()), kExitImportRefused);
  // A name with a path step in it is refused with the same code as a taken name or an unreadable
  // file.
  EXPECT_EQ(Import(kLake, "../Lake"), kExitImportRefused);
  EXPECT_EQ(Pictures(), (std::set<std::string>{"Lake"}));
  // A running game holds the data folder: the command leaves it alone.
  std::string why;
  // The lock is held until the end of the test, so the import below runs against an occupied
  // folder and returns 1.
  const auto lock = FolderLock::TryAcquire(DataDir(), why);
  ASSERT_TRUE(lock) << why;
  EXPECT_EQ(Import(kLake, "Second"), 1);
  EXPECT_EQ(Pictures(), (std::set<std::string>{"Lake"}));
}

TEST_F(ImportRunTest, ADroppedPictureIsBakedShownInTheGalleryAndPlayed) {
  // Two dumps are taken: the gallery before the new entry is clicked, and play.json after the
  // shot. No name is given on a drop, so lake.png is stored as "lake" and listed as "mine:lake".
  const json dump = Run(std::string("[") + kToTheMenu +
                        R"({"op":"click","target":"UILevelCTR.GalleryButton","timeout":5},)"
                        R"({"op":"wait_for","target":"GalleryPanel","timeout":5},)"
                        R"({"op":"drop","file":")" + kLake + R"("},)"
                        R"({"op":"wait_for","target":"ImportPanel","timeout":2},)"
                        R"({"op":"wait_for","target":"LevelView[LName=mine:lake]","timeout":20},)" +
                        Dump(R"("GalleryPanel","LevelView")") + R"(,{"op":"wait","seconds":1.5},)"
                        R"({"op":"click","target":"LevelView[LName=mine:lake].Btn","timeout":5},)"
                        R"({"op":"wait_state","state":"GAME","timeout":15},)"
                        R"({"op":"click","target":"ShellView.MainButton","timeout":5},{"op":"wait","seconds":3},)"
                        R"({"op":"shoot","angle":90,"power":1,"timeout":10},{"op":"wait","seconds":2},)"
                        R"({"op":"dump","file":")" + (dir / "play.json").string() +
                        R"(","components":["FLevelInfo","PolyMeshBreakable"]},{"op":"quit"}])");
  const std::vector<json> galleries = Objects(dump, "GalleryPanel");
  ASSERT_EQ(galleries.size(), 1u);
  EXPECT_EQ(galleries[0]["HighlightUID"], "mine:lake");
  EXPECT_EQ(Pictures(), (std::set<std::string>{"lake"}));

  std::ifstream file(dir / "play.json");
  const json play = json::parse(file, nullptr, false);
  const std::vector<json> infos = Objects(play, "FLevelInfo");
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]["UID"], "mine:lake");
  const std::vector<json> pictures = Objects(play, "PolyMeshBreakable");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_LT(pictures[0]["PiecesLeft"].get<int>(), pictures[0]["TotalPieces"].get<int>()) << "the shot broke nothing";
}

TEST_F(ImportRunTest, ADroppedFileThatIsNoPictureSaysWhyAndStoresNothing) {
  const fs::path text = dir / "notes.png";
  std::ofstream(text) << "not a picture";
  const json dump = Run(std::string("[") + kToTheMenu + R"({"op":"drop","file":")" + text.string() + R"("},)"
                        R"({"op":"wait_for","target":"ImportPanel.OkButton","timeout":10},)" +
                        Dump(R"("ImportPanel","Label")") + R"(,{"op":"click","target":"ImportPanel.OkButton"},)"
                        R"({"op":"wait","seconds":1},{"op":"quit"}])");
  // The dump was taken before OkButton was clicked, so the panel is still in it.
  const std::vector<json> panels = Objects(dump, "ImportPanel");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]["IsBaking"], false);
  bool told = false;
  // Labels without a Text fall back to the empty string; one label with the exact sentence is
  // enough.
  for (const json& label : Objects(dump, "Label")) told |= label.value("Text", "") == "This is not a PNG, JPEG or SVG picture.";
  EXPECT_TRUE(told);
  EXPECT_TRUE(Pictures().empty());
}

}  // namespace
}  // namespace pigmenta
