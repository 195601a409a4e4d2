// The content lookup on staged bundle folders: "general" opened over a frame at start-up,
// "poly" on first use, templates, sprites with their manifest entry, meshes, and the error
// line of each kind of miss.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/AssetsManager.h"
#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because ofstream does not make them, and opens the file as
// binary so that CBOR bytes reach the disk unchanged. The stream is a temporary, so the file is
// closed and complete when the statement ends.
void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The name is pasted in without escaping, so it must hold no quotes or backslashes.
std::string TemplateText(const std::string& name) {
  return R"({"format": "pigmenta-template", "version": 1, "root": {"name": ")" + name + R"("}})";
}

// Stages two bundle folders on disk, then builds the services and the manager that read them. Each
// test gets its own copy, so it may delete or add files freely. Members are destroyed in reverse
// order: the world goes before the folder, so the files outlast whatever has them open.
class AssetsManagerTest : public ::testing::Test {
 protected:
  AssetsManagerTest() {
    const fs::path general = fs::path(folder_.Path()) / "general";
    Write(general / "templates" / "ShopPanel.json", TemplateText("ShopPanel"));
    Write(general / "sprites" / "GEMS.png", "gems png");
    Write(general / "sprites" / "HEALTH.png", "health png");
    // Has no entry in sprites.json below, which lets a test ask for a picture that exists without
    // a manifest entry.
    Write(general / "sprites" / "Unlisted.png", "unlisted png");
    // GEMS leaves out Border, which has to read back as an empty optional, while HEALTH gives all
    // four sides.
    Write(general / "sprites" / "sprites.json", R"({"Sprites": [
        {"Name": "GEMS", "Width": 128, "Height": 96, "PixelsPerUnit": 50, "Pivot": [0.5, 0.25]},
        {"Name": "HEALTH", "Width": 64, "Height": 64, "Border": {"Left": 8, "Right": 8, "Top": 4, "Bottom": 4}}]})");
    const fs::path poly = fs::path(folder_.Path()) / "poly";
    // Three pictures, one more than stay parsed at a time, so the recency test can push one out.
    for (const char* name : {"Apple_level", "Plum_level", "Fig_level"}) {
      Write(poly / "templates" / (std::string(name) + ".json"), TemplateText(name));
    }
    // A single triangle: nine position numbers make three corners of three coordinates, and the
    // indices 0, 1, 2 join them.
    const std::vector<uint8_t> mesh = Json::to_cbor(Json{{"Positions", {0, 0, 0, 1, 0, 0, 0, 1, 0}}, {"Indices", {0, 1, 2}}});
    Write(poly / "meshes" / "Apple.mesh.cbor", std::string(mesh.begin(), mesh.end()));
    // The file exists but its bytes do not decode, so a lookup gets past finding it and fails one
    // step later than for an absent mesh.
    Write(poly / "meshes" / "Broken.mesh.cbor", "not cbor");

    // Ownership of both services passes to the world; the fixture keeps plain pointers, valid only
    // while the world holds them.
    bundles_ = &world_.Services().Add(std::make_unique<ContentBundles>(ContentBundlesOptions{folder_.Path(), folder_.Path()}));
    templates_ = &world_.Services().Add(std::make_unique<TemplateLibrary>());
    assets_ = world_.CreateObject("Game")->AddComponent<AssetsManager>();
  }

  // Starts the start-up routine and runs the one frame it needs to open "general". Tests that skip
  // this call still get their assets, because a lookup opens its bundle on demand.
  void Initialize() {
    assets_->StartRoutine(assets_->InitializeCoroutine());
    world_.Frame(0.02);
  }

  testing::TempFolder folder_;
  World world_;
  ContentBundles* bundles_ = nullptr;
  TemplateLibrary* templates_ = nullptr;
  AssetsManager* assets_ = nullptr;
};

TEST_F(AssetsManagerTest, StartUpAddsTheHandlerAndOpensGeneralAFrameLater) {
  LogCapture capture;
  assets_->StartRoutine(assets_->InitializeCoroutine());
  // The handler is there as soon as StartRoutine returns, before a frame has run: the routine runs
  // straight through to its first wait.
  const StreamingAssetsHandler* handler = assets_->StreamingAssetsHandler.Get();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(&handler->GetGameObject(), &assets_->GetGameObject());
  EXPECT_FALSE(assets_->HasAssetBundleDownloaded("general"));
  world_.Frame(0.02);
  EXPECT_TRUE(assets_->HasAssetBundleDownloaded("general"));
  EXPECT_FALSE(assets_->HasAssetBundleDownloaded("poly"));  // opened when first asked
  EXPECT_EQ(capture.Count("general added from Streaming Assets"), 1);
}

TEST_F(AssetsManagerTest, AnotherOpenerFirstStillGivesTheLineOnce) {
  LogCapture capture;
  ASSERT_TRUE(bundles_->Load("general"));  // the template loader got there first
  Initialize();
  EXPECT_TRUE(assets_->HasAssetBundleDownloaded("general"));
  // The count guards both ways: an already open bundle must neither swallow the line nor cause a
  // second one.
  EXPECT_EQ(capture.Count("general added from Streaming Assets"), 1);
}

TEST_F(AssetsManagerTest, TemplatesFromTheirBundlesAreParsedOnce) {
  Initialize();
  const Template* shop = assets_->GetGeneralPrefab("ShopPanel");
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->Name(), "ShopPanel");
  // Comparing addresses shows that the second lookup returns the held template; a new parse could
  // give an equal one elsewhere.
  EXPECT_EQ(assets_->GetGeneralPrefab("ShopPanel"), shop);
  EXPECT_TRUE(templates_->Contains("ShopPanel"));

  const Template* apple = assets_->GetPolyPrefab("Apple");
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->Name(), "Apple_level");
  EXPECT_EQ(assets_->GetPolyPrefab("Apple_level"), apple);  // the ending is not added twice
  EXPECT_TRUE(assets_->HasAssetBundleDownloaded("poly"));
  EXPECT_NE(apple->Instantiate(world_), nullptr);
}

// Pictures are large: only the two most recently asked for stay parsed; panels stay for good.
TEST_F(AssetsManagerTest, OnlyTheMostRecentPicturesStayHeld) {
  Initialize();
  ASSERT_NE(assets_->GetGeneralPrefab("ShopPanel"), nullptr);
  // After Apple and Plum both are held. Asking for Apple again makes Plum the older one, so Fig
  // pushes out Plum. If the order of first loading decided, Apple would go instead.
  for (const char* level : {"Apple", "Plum", "Apple", "Fig"}) ASSERT_NE(assets_->GetPolyPrefab(level), nullptr) << level;
  EXPECT_TRUE(templates_->Contains("Fig_level"));
  EXPECT_TRUE(templates_->Contains("Apple_level"));
  EXPECT_FALSE(templates_->Contains("Plum_level"));
  EXPECT_TRUE(templates_->Contains("ShopPanel"));
  // A picture let go of is read again when it is asked for.
  const Template* plum = assets_->GetPolyPrefab("Plum");
  ASSERT_NE(plum, nullptr);
  EXPECT_EQ(plum->Name(), "Plum_level");
  // Apple and Fig were held before Plum came back, and Apple had been asked for less recently, so
  // it is the one to go.
  EXPECT_FALSE(templates_->Contains("Apple_level"));
}

// The next picture is read while the solved one still plays and parsed on a worker thread;
// its lookup takes that parse (the file may be gone by then), whatever became of it.
TEST_F(AssetsManagerTest, APreloadedPictureIsTakenByItsLookup) {
  // The text breaks off after its first key, so the file can be read but not parsed.
  Write(fs::path(folder_.Path()) / "poly" / "templates" / "Torn_level.json", "{\"format\": ");
  Initialize();
  const StreamingAssetsHandler& handler = *assets_->StreamingAssetsHandler.Get();
  assets_->PreloadPolyPrefab("Plum");
  // The full name and the short one must lead to the same preload, as they do for GetPolyPrefab.
  assets_->PreloadPolyPrefab("Plum_level");  // already under way
  EXPECT_TRUE(handler.IsPreloading("Plum_level"));
  EXPECT_FALSE(templates_->Contains("Plum_level"));
  // No frame runs between the preload and this removal, so PreloadPolyPrefab must have read the
  // whole file before it returned. Moving that read to the worker thread would make it race with
  // the removal.
  fs::remove(fs::path(folder_.Path()) / "poly" / "templates" / "Plum_level.json");
  const Template* plum = assets_->GetPolyPrefab("Plum");
  ASSERT_NE(plum, nullptr);
  EXPECT_EQ(plum->Name(), "Plum_level");
  // The lookup uses up the preload: from here on the template library holds the picture and
  // nothing is pending under its name.
  EXPECT_FALSE(handler.IsPreloading("Plum_level"));
  assets_->PreloadPolyPrefab("Plum");  // held: nothing to do
  EXPECT_FALSE(handler.IsPreloading("Plum_level"));
  EXPECT_NE(plum->Instantiate(world_), nullptr);

  LogCapture capture;
  // A preload that fails to parse still ends in an ordinary miss: the lookup returns null, and the
  // log holds both the parse error and the line for the missing asset.
  assets_->PreloadPolyPrefab("Torn");
  EXPECT_EQ(assets_->GetPolyPrefab("Torn"), nullptr);
  EXPECT_TRUE(capture.Contains("[ERROR] Template Torn_level: not valid JSON"));
  EXPECT_TRUE(capture.Contains("[ERROR] Asset with name = Torn_level in bundle = poly is NULL!"));
  // There is no file for this name, so no preload stays pending and the later lookup simply finds
  // nothing.
  assets_->PreloadPolyPrefab("Quince");
  EXPECT_FALSE(handler.IsPreloading("Quince_level"));
  EXPECT_EQ(assets_->GetPolyPrefab("Quince"), nullptr);
}

TEST_F(AssetsManagerTest, TemplatesComeFromTheAskedBundleOnly) {
  LogCapture capture;
  EXPECT_EQ(assets_->GetGeneralPrefab("Apple_level"), nullptr);  // it lives in "poly"
  EXPECT_TRUE(capture.Contains("[ERROR] Asset with name = Apple_level in bundle = general is NULL!"));
}

TEST_F(AssetsManagerTest, SpritesCarryTheirManifestEntry) {
  const std::optional<SpriteAsset> gems = assets_->GetSprite("GEMS");
  ASSERT_TRUE(gems.has_value());
  EXPECT_EQ(gems->Png, "gems png");
  EXPECT_EQ(gems->Info.Width, 128);
  EXPECT_EQ(gems->Info.Height, 96);
  EXPECT_FLOAT_EQ(gems->Info.PixelsPerUnit, 50.0f);
  EXPECT_EQ(gems->Info.Pivot, Vec2(0.5f, 0.25f));
  EXPECT_FALSE(gems->Info.Border.has_value());

  // The resource type is turned into the sprite name "HEALTH", so a resource's picture must carry
  // the name of its enum value.
  const std::optional<SpriteAsset> health = assets_->GetResSprite(ResType::HEALTH);
  ASSERT_TRUE(health.has_value());
  EXPECT_EQ(health->Png, "health png");
  ASSERT_TRUE(health->Info.Border.has_value());
  EXPECT_EQ(health->Info.Border->Top, 4);

  LogCapture capture;
  // A missing manifest entry costs only a log line: the picture still comes back, with Info
  // carrying the name it was asked for.
  const std::optional<SpriteAsset> unlisted = assets_->GetSprite("Unlisted");
  ASSERT_TRUE(unlisted.has_value());
  EXPECT_EQ(unlisted->Info.Name, "Unlisted");
  EXPECT_TRUE(capture.Contains("Sprite Unlisted of bundle general is not in its sprites.json"));
}

TEST_F(AssetsManagerTest, MissesGiveNothingWithTheirLines) {
  struct Case {
    const char* label;
    // Returning a bool lets lookups that give pointers and lookups that give optionals share one
    // table.
    std::function<bool(AssetsManager&)> lookup;  // true when something came back
    const char* line;
  };
  // Names appear in the lines as they were searched for: the level "Pear" is reported as
  // Pear_level, the mesh "Pear" without an ending. An empty level name is caught before the ending
  // is added, or it would be reported as "_level".
  const Case cases[] = {
      {"sprite", [](AssetsManager& a) { return a.GetSprite("Shell_Nope").has_value(); },
       "[ERROR] Asset with name = Shell_Nope in bundle = general is NULL!"},
      {"empty sprite name", [](AssetsManager& a) { return a.GetSprite("").has_value(); },
       "[ERROR] bundleName or assetName is null"},
      {"empty template name", [](AssetsManager& a) { return a.GetGeneralPrefab("") != nullptr; },
       "[ERROR] bundleName or assetName is null"},
      {"empty level", [](AssetsManager& a) { return a.GetPolyPrefab("") != nullptr; },
       "[ERROR] bundleName or assetName is null"},
      {"template", [](AssetsManager& a) { return a.GetGeneralPrefab("NoPanel") != nullptr; },
       "[ERROR] Asset with name = NoPanel in bundle = general is NULL!"},
      {"level", [](AssetsManager& a) { return a.GetPolyPrefab("Pear") != nullptr; },
       "[ERROR] Asset with name = Pear_level in bundle = poly is NULL!"},
      {"mesh", [](AssetsManager& a) { return a.GetPuzzleMeshFromBundle("Pear").has_value(); },
       "[ERROR] Asset with name = Pear in bundle = poly is NULL!"},
      {"undecodable mesh", [](AssetsManager& a) { return a.GetPuzzleMeshFromBundle("Broken").has_value(); },
       "[ERROR] Asset with name = Broken in bundle = poly is NULL! (the mesh does not decode)"},
      {"unsafe name", [](AssetsManager& a) { return a.GetSprite("../poly/x").has_value(); },
       "is not allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new capture for each case, so that a line logged by an earlier case cannot satisfy this
    // one; several cases expect the same text.
    LogCapture capture;
    EXPECT_FALSE(c.lookup(*assets_));
    EXPECT_TRUE(capture.Contains(c.line));
  }
}

TEST_F(AssetsManagerTest, MeshesDecodeFromPoly) {
  // No bundle called "any pack" is staged, so the second argument does not decide where the mesh
  // is read from.
  const std::optional<PuzzleMesh> mesh = assets_->GetPuzzleMeshFromBundle("Apple", "any pack");
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->Name, "Apple");
  EXPECT_EQ(mesh->Document.at("Indices"), Json({0, 1, 2}));
}

TEST_F(AssetsManagerTest, MissingBundleGivesNothingWithBothLines) {
  // Removing the folder this late still works because "poly" is not opened until its first lookup.
  fs::remove_all(fs::path(folder_.Path()) / "poly");
  LogCapture capture;
  EXPECT_EQ(assets_->GetPolyPrefab("Apple"), nullptr);
  // Two lines for one miss: the first names the bundle that failed to open, the second the asset
  // that was wanted from it.
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to load bundle with name: poly"));
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to get asset = Apple_level from bundle = poly, because the bundle is NULL"));
  EXPECT_FALSE(assets_->HasAssetBundleDownloaded("poly"));
}

TEST_F(AssetsManagerTest, ASecondBundleUnderAHeldNameIsRefused) {
  Initialize();
  LogCapture capture;
  assets_->AddNewBundle("general");
  EXPECT_TRUE(capture.Contains("[ERROR] Asset with the name general has already been loaded"));
  EXPECT_TRUE(assets_->HasAssetBundleDownloaded("general"));
  const StreamingAssetsHandler* handler = assets_->StreamingAssetsHandler.Get();
  ASSERT_NE(handler, nullptr);
  // The refused call must leave the list as it was, with one entry for "general".
  EXPECT_EQ(handler->LoadedBundles.size(), 1u);

  // AddNewBundle only records a bundle that the content service already has open; it does not open
  // one. The first call therefore changes nothing, and the same call succeeds once Load has run.
  assets_->AddNewBundle("poly");  // not open in the content service
  EXPECT_FALSE(assets_->HasAssetBundleDownloaded("poly"));
  ASSERT_TRUE(bundles_->Load("poly"));
  assets_->AddNewBundle("poly");
  EXPECT_TRUE(assets_->HasAssetBundleDownloaded("poly"));
}

TEST_F(AssetsManagerTest, DestroyingTheHandlerClosesItsBundles) {
  Initialize();
  ASSERT_NE(assets_->GetPolyPrefab("Apple"), nullptr);
  const std::optional<SpriteAsset> gems = assets_->GetSprite("GEMS");
  StreamingAssetsHandler* handler = assets_->StreamingAssetsHandler.Get();
  ASSERT_NE(handler, nullptr);
  // The test never closes a bundle itself, so both must be closed by the handler's own
  // destruction, "general" from start-up as well as "poly" from the lookup.
  world_.Destroy(handler);
  world_.Frame(0.02);
  EXPECT_FALSE(bundles_->IsLoaded("general"));
  EXPECT_FALSE(bundles_->IsLoaded("poly"));
  EXPECT_EQ(gems->Png, "gems png");  // what was taken stays alive
}

// A routine that awaits start-up must be resumed even when the object doing the loading
// disappears, or the caller would hang for good.
TEST_F(AssetsManagerTest, StartUpEndsWhenTheHandlerDiesWhileGeneralIsLoading) {
  bool ended = false;
  AssetsManager* assets = assets_;
  struct Waiter : Component {
    PG_COMPONENT(Waiter)
    Routine Wait(AssetsManager* target, bool* done) {
      co_await target->InitializeCoroutine();
      *done = true;
    }
  };
  // The waiter sits on an object of its own, so destroying the manager's object does not end the
  // waiting routine too.
  Waiter* waiter = world_.CreateObject("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(assets, &ended));
  StreamingAssetsHandler* handler = assets->StreamingAssetsHandler.Get();
  ASSERT_NE(handler, nullptr);
  // No frame has run yet, so "general" is still being opened. The manager dies with its object,
  // and neither its pointer nor the handler's may be used after this.
  world_.DestroyImmediate(&assets->GetGameObject());
  world_.Frame(0.02);
  world_.Frame(0.02);
  // Set only by the statement after co_await, so it proves that the awaited routine came to an
  // end.
  EXPECT_TRUE(ended);
}

// Uses a bare world in place of the fixture, so neither the content bundles nor the template
// library is registered. Start-up and lookups then log and return empty results.
TEST(AssetsManagerWithoutServices, LookupsGiveNothingAndStartUpEnds) {
  World world;
  AssetsManager* assets = world.CreateObject("Game")->AddComponent<AssetsManager>();
  LogCapture capture;
  assets->StartRoutine(assets->InitializeCoroutine());
  world.Frame(0.02);
  // Start-up has its own wording for a failed load, "async load", which differs from the line a
  // lookup writes below.
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to async load (from a file on disk) bundle with name: general"));
  EXPECT_EQ(assets->GetGeneralPrefab("ShopPanel"), nullptr);
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to load bundle with name: general"));
  EXPECT_FALSE(assets->GetSprite("GEMS").has_value());
}

}  // namespace
}  // namespace pigmenta
