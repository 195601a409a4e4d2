// Asset lookup in content bundles, read both from a ZIP archive and from the unpacked
// staging folder: every kind by exact name, refused names, missing bundles and assets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// An ofstream does not create folders, so the parents come first. Binary mode keeps the bytes as
// given, and the temporary stream closes at the end of the statement, so the file is complete
// before zip reads it.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Copies the encoder's byte vector into a string, the form Write takes.
std::string CborBytes(const nlohmann::json& doc) {
  const auto bytes = nlohmann::json::to_cbor(doc);
  return {bytes.begin(), bytes.end()};
}

// A "general" bundle with one asset of each kind, staged and zipped, in a fresh temp folder.
class BundleFiles {
 public:
  // The process id keeps test programs running side by side apart, and remove_all clears what an
  // earlier run left. Two instances alive in one process would share the folder, and the first to
  // die would delete it for both, so keep one at a time.
  BundleFiles() {
    root_ = fs::temp_directory_path() / ("pigmenta_bundles_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    const fs::path general = root_ / "bundles" / "general";
    Write(general / "templates" / "ShopPanel.json", R"({"format": "pigmenta-template", "version": 1, "root": {"name": "ShopPanel"}})");
    Write(general / "templates" / "Apple_level.cbor", CborBytes({{"root", {{"name", "Apple_level"}}}}));
    // Malformed on purpose, like sprites.json below: one serves the template parse error, the
    // other the manifest parse error.
    Write(general / "templates" / "Broken.json", "{not json");
    Write(general / "meshes" / "Apple.mesh.cbor", "mesh bytes");
    Write(general / "sprites" / "GEMS.png", "png bytes");
    Write(general / "sprites" / "Shell_Bomb.png", "bomb");
    Write(general / "sounds" / "CATAPULT_LAUNCH.wav", "wav bytes");
    Write(general / "sounds" / "sounds.json", R"({"Sounds": [{"Type": "UI_CLICK"}]})");
    Write(general / "sprites" / "sprites.json", "[broken");
    Write(general / "fonts" / "Body.ttf", "ttf bytes");
    fs::create_directories(root_ / "data");
    // Zips from inside the bundle folder, so entries are named like sprites/GEMS.png with no
    // bundle name in front, matching the staging layout. The cd affects only the child shell. -D
    // leaves out folder entries and -X extra file attributes.
    const std::string zip = "cd '" + general.string() + "' && zip -q -r -X -D '" + (root_ / "data" / "general.bundle").string() + "' .";
    // Needs a shell with zip on the path. The result is kept for the tests to assert, since a
    // constructor cannot fail a test and skip its body.
    zipped_ = std::system(zip.c_str()) == 0;
  }
  ~BundleFiles() { fs::remove_all(root_); }

  // The second folder is the staging root. Left empty here, it leaves the archive in `data` as the
  // only source.
  ContentBundlesOptions Archive() const { return {root_ / "data", {}}; }
  ContentBundlesOptions Staging() const { return {root_ / "data", root_ / "bundles"}; }
  bool Zipped() const { return zipped_; }

 private:
  fs::path root_;
  bool zipped_ = false;
};

class ContentBundlesTest : public ::testing::TestWithParam<bool> {
 protected:
  ContentBundlesTest() : bundles_(GetParam() ? files_.Staging() : files_.Archive()) {}
  // A fatal failure in SetUp keeps the test body from running against an archive that was never
  // made.
  void SetUp() override { ASSERT_TRUE(files_.Zipped()); }

  // Order matters: `files_` must exist before `bundles_` is built from its paths, and being
  // destroyed in reverse order, the bundles go before their folder is removed.
  BundleFiles files_;
  ContentBundles bundles_;
};

TEST_P(ContentBundlesTest, ReadsEveryKindByExactName) {
  struct Case {
    AssetKind kind;
    const char* name;
    const char* bytes;
  };
  const Case cases[] = {{AssetKind::Mesh, "Apple", "mesh bytes"},
                        {AssetKind::Sprite, "GEMS", "png bytes"},
                        {AssetKind::Sprite, "Shell_Bomb", "bomb"},
                        {AssetKind::Sound, "CATAPULT_LAUNCH", "wav bytes"},
                        {AssetKind::Font, "Body", "ttf bytes"}};
  LogCapture capture;
  // Names carry neither folder nor ending: "Apple" as a Mesh stands for meshes/Apple.mesh.cbor.
  // The bytes come back raw, so placeholder text will do for content.
  for (const Case& c : cases) {
    const auto bytes = bundles_.ReadAsset("general", c.kind, c.name);
    ASSERT_TRUE(bytes.has_value()) << c.name;
    EXPECT_EQ(*bytes, c.bytes);
  }
  // Load was never called: the first lookup opened the bundle.
  EXPECT_TRUE(bundles_.IsLoaded("general"));
  EXPECT_FALSE(capture.Contains("[ERROR]"));
}

TEST_P(ContentBundlesTest, DecodesJsonAndCborTemplates) {
  // The caller does not say which encoding to expect: ShopPanel is stored as JSON and Apple_level
  // as CBOR.
  const auto json = bundles_.ReadTemplate("general", "ShopPanel");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["root"]["name"], "ShopPanel");
  const auto cbor = bundles_.ReadTemplate("general", "Apple_level");
  ASSERT_TRUE(cbor.has_value());
  EXPECT_EQ((*cbor)["root"]["name"], "Apple_level");

  LogCapture capture;
  EXPECT_FALSE(bundles_.ReadTemplate("general", "Broken").has_value());
  EXPECT_TRUE(capture.Contains("[ERROR] Template Broken in bundle general does not parse (JSON)"));
}

TEST_P(ContentBundlesTest, NamesAreExactAndMissingAssetsSayWhichOne) {
  struct Case {
    AssetKind kind;
    const char* name;
  };
  // Wrong case, wrong kind for an existing file, a file ending given as part of the name.
  const Case cases[] = {{AssetKind::Sprite, "gems"}, {AssetKind::Sound, "GEMS"}, {AssetKind::Sprite, "GEMS.png"},
                        {AssetKind::Template, "Apple"}, {AssetKind::Template, "Missing"}};
  // A fresh capture for each name keeps an earlier name's error line from satisfying the check.
  // "GEMS.png" fails because the ending is added again, giving sprites/GEMS.png.png.
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(bundles_.ReadAsset("general", c.kind, c.name).has_value()) << c.name;
    EXPECT_TRUE(capture.Contains(std::string("[ERROR] Asset with name = ") + c.name + " in bundle = general is NULL!"))
        << c.name;
    EXPECT_FALSE(bundles_.HasAsset("general", c.kind, c.name)) << c.name;
  }
}

TEST_P(ContentBundlesTest, RefusesNamesThatCouldLeaveTheBundle) {
  // Covers path separators, dots, control bytes, non-ASCII text and excess length. The last name
  // needs its explicit length of 8, since a plain C string would end at the zero byte and arrive
  // as "nul".
  const std::string names[] = {"../general/sprites/GEMS", "sprites/GEMS", "..", ".hidden", "a..b",
                               "back\\slash", "tab\tname", "new\nline", "caf\xc3\xa9", std::string(200, 'a'),
                               std::string("nul\0byte", 8)};
  for (const std::string& name : names) {
    LogCapture capture;
    EXPECT_FALSE(bundles_.ReadAsset("general", AssetKind::Sprite, name).has_value()) << name;
    // The message is what tells a refused name from one that was merely not found.
    EXPECT_TRUE(capture.Contains("is not allowed")) << name;
  }
  LogCapture capture;
  EXPECT_FALSE(bundles_.ReadAsset("general", AssetKind::Sprite, "").has_value());
  EXPECT_FALSE(bundles_.ReadAsset("", AssetKind::Sprite, "GEMS").has_value());
  // An empty name has its own error line, logged once for an empty asset name and once for an
  // empty bundle name.
  EXPECT_EQ(capture.Count("[ERROR] bundleName or assetName is null"), 2);
  // Bundle names follow a name rule too, and "../data" breaks it.
  EXPECT_FALSE(bundles_.Load("../data"));
  EXPECT_TRUE(capture.Contains("Bundle name \"../data\" is not allowed"));
}

TEST_P(ContentBundlesTest, MissingBundleGivesNothingWithItsErrorLines) {
  // A missing bundle logs two lines, one for the failed load and one naming the asset that was
  // wanted.
  LogCapture capture;
  EXPECT_FALSE(bundles_.ReadAsset("poly", AssetKind::Template, "Apple_level").has_value());
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to load bundle with name: poly"));
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to get asset = Apple_level from bundle = poly, because the bundle is NULL"));
  EXPECT_FALSE(bundles_.IsLoaded("poly"));
  EXPECT_TRUE(bundles_.ListAssets("poly", AssetKind::Mesh).empty());
}

TEST_P(ContentBundlesTest, ManifestsAreReadBesideTheirKindsFiles) {
  const auto sounds = bundles_.ReadManifest("general", AssetKind::Sound);
  ASSERT_TRUE(sounds.has_value());
  EXPECT_EQ((*sounds)["Sounds"][0]["Type"], "UI_CLICK");
  EXPECT_EQ(bundles_.ListAssets("general", AssetKind::Sound), (std::vector<std::string>{"CATAPULT_LAUNCH"}))
      << "a manifest is not an asset of its kind";

  // Three ways to fail: a manifest that does not parse, one that is absent, and a bundle that is
  // not there. A manifest is named after its folder, as in sprites/sprites.json.
  struct Case {
    const char* bundle;
    AssetKind kind;
    const char* line;
  };
  const Case cases[] = {
      {"general", AssetKind::Sprite, "[ERROR] Manifest sprites/sprites.json in bundle general does not parse (JSON)"},
      {"general", AssetKind::Font, "[ERROR] Asset with name = fonts/fonts.json in bundle = general is NULL!"},
      {"poly", AssetKind::Sound, "[ERROR] Unable to get asset = sounds/sounds.json from bundle = poly, because the bundle is NULL"},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    EXPECT_FALSE(bundles_.ReadManifest(c.bundle, c.kind).has_value()) << c.line;
    EXPECT_TRUE(capture.Contains(c.line)) << c.line;
  }
}

TEST_P(ContentBundlesTest, ListsAssetsOfAKindSorted) {
  EXPECT_EQ(bundles_.ListAssets("general", AssetKind::Sprite), (std::vector<std::string>{"GEMS", "Shell_Bomb"}));
  // Files of both encodings appear in one sorted list. "Broken" is included because it has a valid
  // file name; its content does not matter here.
  EXPECT_EQ(bundles_.ListAssets("general", AssetKind::Template),
            (std::vector<std::string>{"Apple_level", "Broken", "ShopPanel"}));
  EXPECT_EQ(bundles_.ListAssets("general", AssetKind::Mesh), (std::vector<std::string>{"Apple"}));
}

TEST_P(ContentBundlesTest, UnloadClosesABundleThatOpensAgainOnTheNextLookup) {
  ASSERT_TRUE(bundles_.Load("general"));
  const auto before = bundles_.ReadAsset("general", AssetKind::Sprite, "GEMS");
  bundles_.Unload("general");
  bundles_.Unload("general");  // closing twice, or a bundle never opened, does nothing
  bundles_.Unload("poly");
  EXPECT_FALSE(bundles_.IsLoaded("general"));
  EXPECT_EQ(before, "png bytes");  // bytes read before stay valid
  // Reading again opens the bundle without a call to Load.
  EXPECT_EQ(bundles_.ReadAsset("general", AssetKind::Sprite, "GEMS"), "png bytes");
  EXPECT_TRUE(bundles_.IsLoaded("general"));
}

// The parameter picks the source in the fixture's constructor: false reads the archive, true the
// staging folder. Each test therefore runs twice, with the word at the end of its name.
INSTANTIATE_TEST_SUITE_P(ArchiveAndStaging, ContentBundlesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Staging" : "Archive"; });

TEST(ContentBundlesLifetimeTest, BundlesCanBeOpenedAgainAfterAnOwnerDies) {
  BundleFiles files;
  ASSERT_TRUE(files.Zipped());
  // The first owner dies at the end of round 0, and round 1 must be able to open the same archive
  // file again.
  for (int round = 0; round < 2; ++round) {
    ContentBundles bundles(files.Archive());
    EXPECT_TRUE(bundles.ReadAsset("general", AssetKind::Sprite, "GEMS").has_value()) << round;
  }
}

TEST(AssetNameTest, PathsAndNamesOfEachKind) {
  // A template has two possible files, with CBOR listed before JSON. The other kinds checked here
  // have one.
  EXPECT_EQ(AssetPaths(AssetKind::Template, "Shop"), (std::vector<std::string>{"templates/Shop.cbor", "templates/Shop.json"}));
  EXPECT_EQ(AssetPaths(AssetKind::Mesh, "Apple"), (std::vector<std::string>{"meshes/Apple.mesh.cbor"}));
  EXPECT_EQ(AssetPaths(AssetKind::Font, "Body Bold"), (std::vector<std::string>{"fonts/Body Bold.ttf"}));
  EXPECT_TRUE(AssetPaths(AssetKind::Sprite, "../x").empty());
  EXPECT_EQ(AssetNameFromFile(AssetKind::Mesh, "Apple.mesh.cbor"), "Apple");
  // A mesh file also ends in .cbor, yet it must not pass for a template.
  EXPECT_EQ(AssetNameFromFile(AssetKind::Template, "Apple.mesh.cbor"), std::nullopt);
  EXPECT_EQ(AssetNameFromFile(AssetKind::Sprite, "notes.txt"), std::nullopt);
  // Taking the ending away leaves no name at all.
  EXPECT_EQ(AssetNameFromFile(AssetKind::Sprite, ".png"), std::nullopt);
}

}  // namespace
}  // namespace pigmenta
