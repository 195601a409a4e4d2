// The level built from a baked picture template, as the controller builds it: wired to its
// picture, appearance, camera dolly and blink; the artwork's appearance brings the pieces
// back and calls the controller; a retry makes the picture whole; leaving fades out first.

#include <gtest/gtest.h>

#include <filesystem>

#include "../fx/FxTestWorld.h"
#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "level/Level.h"
#include "level/RandomBlink.h"

namespace pigmenta::testing {
namespace {

// Holds the camera with its dolly, the template library and the parts of one built level. SetUp
// leaves the level out: a test calls Build with the background it wants, or makes a bare Level
// itself.
class LevelTest : public FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    const std::filesystem::path data = std::filesystem::path(PIGMENTA_BINARY_DIR) / "data";
    // Without the baked bundle no picture can be loaded, so the test ends here with a hint instead
    // of failing later on a null picture.
    ASSERT_TRUE(std::filesystem::exists(data / "poly.bundle")) << "build the bundles first";
    world->AddSystem(std::make_unique<PhysicsSystem>());
    auto& bundles = world->Services().Add(std::make_unique<ContentBundles>(ContentBundlesOptions{data, {}}));
    library = &world->Services().Add(std::make_unique<TemplateLibrary>());
    library->SetLoader([&bundles](std::string_view name) -> std::shared_ptr<const Template> {
      auto document = bundles.ReadTemplate("poly", name);
      return document ? Template::FromJson(std::string(name), *document) : nullptr;
    });
    GameObject* cameraObject = world->CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, -10.0f));
    dolly = cameraObject->AddComponent<CameraMoveInOut>();
  }

  /// "Level" with the picture under it, wired as the controller wires it.
  void Build(const std::string& background = "") {
    // The order follows the controller's: level object first, picture hung under it, background
    // and entries settled, and only then Init, which receives the finished picture and the
    // callback for the end of its appearance.
    GameObject* levelObject = world->CreateObject("Level");
    level = Level::AddTo(*levelObject);
    GameObject* root = library->Instantiate("Balloon_level", *world);
    ASSERT_NE(root, nullptr);
    root->GetTransform().SetParent(&levelObject->GetTransform());
    art = root->GetComponent<PolyArtLevel>();
    info = root->GetComponent<FLevelInfo>();
    ASSERT_TRUE(art && info);
    info->Background = background;
    info->InitEntriesData();
    level->Init(info, art, [this] { ++appeared; });
    world->Frame(kDt);  // the picture counts its pieces when it starts
  }

  TemplateLibrary* library = nullptr;
  CameraMoveInOut* dolly = nullptr;
  Level* level = nullptr;
  PolyArtLevel* art = nullptr;
  FLevelInfo* info = nullptr;
  int appeared = 0;
};

TEST_F(LevelTest, TheBakedPictureIsWiredWithEveryPartKnown) {
  // Opened before Build, because unknown component types are reported while the template is
  // instantiated.
  LogCapture capture;
  Build();
  for (const char* type : {"PolyArtLevel", "FLevelInfo", "BackgroundFadeIn", "Appearance"}) {
    EXPECT_FALSE(capture.Contains(std::string("component type ") + type + " is not known")) << type;
  }
  EXPECT_EQ(level->LEntries.Get(), level->GetComponent<LevelEntries>());
  EXPECT_EQ(level->CamMove.Get(), dolly);
  EXPECT_EQ(level->LevelInfo(), info);
  ASSERT_NE(level->GetMeshLevel(), nullptr);
  EXPECT_EQ(level->GetMeshLevel(), art->GetPolyMeshBreakable());
  EXPECT_TRUE(art->TesselonsParent && art->BackGroundParent && art->BackMeshFilter && art->ForegroundMeshFilter);
  const MeshRenderer* card = art->BackgroundMeshRenderer.Get();
  const Appearance* appearance = art->MeshAppearance();
  const RandomBlink* blink = level->GetComponent<RandomBlink>();
  ASSERT_TRUE(card && appearance && blink);
  const std::shared_ptr<Material> mat = blink->Mat;
  ASSERT_NE(mat, nullptr);
  // The same material object, not an equal copy: what the blink changes on it shows on the pieces
  // drawn with it.
  EXPECT_EQ(mat, appearance->PolyPieceMaterial);
  EXPECT_FLOAT_EQ(mat->GetFloat("_Frequency"), 15.0f);
  // No background colour anywhere: the card stays.
  EXPECT_TRUE(card->GetGameObject().ActiveSelf());

  // Progress of the picture reaches the controller's handler through the level.
  std::vector<int32_t> reports;
  auto listener = level->OnLevelProgressEvent.Connect([&](float, int32_t n) { reports.push_back(n); });
  PolyMeshBreakable* picture = level->GetMeshLevel();
  ASSERT_NE(picture, nullptr);
  // Breaks a tenth of the picture, rounded down: 20 pieces of 200, for example. That is enough to
  // bring a progress report and far from completing the level.
  for (int32_t i = 0; i < picture->TotalPieces / 10; ++i) {
    if (PolyPiece* piece = picture->Pieces[static_cast<size_t>(i)].Get()) piece->DestroyPolygon();
  }
  EXPECT_FALSE(reports.empty());
  EXPECT_FALSE(level->IsComplete());
  EXPECT_FALSE(level->GetUbrokenPiecePositions(Vec2(1.0f)).empty());
}

TEST_F(LevelTest, ABackgroundColourHidesTheCard) {
  // The counterpart of the test above, where an empty background left the card active.
  Build("#336699");
  const MeshRenderer* card = art->BackgroundMeshRenderer.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->GetGameObject().ActiveSelf());
}

TEST_F(LevelTest, PiecesComeBackOnlyWhenTheArtworkHasAppeared) {
  Build();
  level->Appear(true);
  PolyMeshBreakable* picture = level->GetMeshLevel();
  ASSERT_NE(picture, nullptr);
  GameObject& pieces = picture->GetGameObject();
  // Appear hides the pieces and moves the camera back within the call, before any frame has run.
  EXPECT_FALSE(pieces.ActiveSelf());
  EXPECT_FLOAT_EQ(dolly->GetTransform().LocalPosition().z, dolly->InitialZPosition + dolly->Offset);
  // The artwork is still on its way at 2.5 s and done by 2.5 + 2.0 = 4.5 s. The counter and the
  // pieces are checked at both points, since the callback and the return of the pieces belong
  // together.
  Run(2.5);
  EXPECT_EQ(appeared, 0);
  EXPECT_FALSE(pieces.ActiveSelf());
  Run(2.0);
  EXPECT_EQ(appeared, 1);
  EXPECT_TRUE(pieces.ActiveSelf());
  EXPECT_NEAR(dolly->GetTransform().LocalPosition().z, dolly->InitialZPosition, 1e-4f) << "glided back in";
}

TEST_F(LevelTest, RestartMakesThePictureWholeAndTheLevelLeavesAfterItsFade) {
  Build();
  PolyMeshBreakable* picture = level->GetMeshLevel();
  ASSERT_NE(picture, nullptr);
  for (const Ref<PolyPiece>& ref : picture->Pieces) {
    if (PolyPiece* piece = ref.Get()) piece->DestroyPolygon();
  }
  EXPECT_TRUE(level->IsComplete());
  // Restart brings destroyed pieces back into the same picture, so the pointer taken before it
  // stays in use and only the counters change.
  level->Restart();
  EXPECT_FALSE(level->IsComplete());
  EXPECT_EQ(picture->PiecesLeft, picture->TotalPieces);

  int gone = 0;
  level->Disappear([&gone] { ++gone; });
  const GameObject* pieces = art->TesselonsParentTransform();
  ASSERT_NE(pieces, nullptr);
  // The pieces vanish with the call itself, while the callback waits: not yet at 1 s, exactly once
  // by 5 s. Whoever destroys the level should do so from that callback, or the fade is cut short.
  EXPECT_FALSE(pieces->ActiveSelf());
  Run(1.0);
  EXPECT_EQ(gone, 0) << "not before the fade and its pause";
  Run(4.0);
  EXPECT_EQ(gone, 1);
  EXPECT_NEAR(dolly->GetTransform().LocalPosition().z, dolly->InitialZPosition + dolly->Offset, 1e-4f);
}

TEST_F(LevelTest, WithoutEntriesOrPictureTheLevelStillGoesOn) {
  GameObject* bare = world->CreateObject("Level");
  LogCapture capture;
  // Added directly and not through Level::AddTo, so the object has no LevelEntries; the level
  // reports this and carries on.
  Level* alone = bare->AddComponent<Level>();
  EXPECT_TRUE(capture.Contains("[ERROR] Level LevelEntries is not present!"));
  // With neither info nor artwork the later calls have nothing to animate. No frame runs in this
  // test, so both callbacks must come from inside Appear and Disappear; a caller that waits for
  // them is not left hanging.
  alone->Init(nullptr, nullptr, [this] { ++appeared; });
  alone->LevelEntriesStart();
  alone->Restart();
  alone->Appear(true);
  EXPECT_EQ(appeared, 1) << "no artwork to wait for";
  int gone = 0;
  alone->Disappear([&gone] { ++gone; });
  EXPECT_EQ(gone, 1);
  EXPECT_TRUE(alone->GetUbrokenPiecePositions(Vec2(1.0f)).empty());
}

}  // namespace
}  // namespace pigmenta::testing
