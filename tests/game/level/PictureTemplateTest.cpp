// A picture built from a baked level template of the "poly" bundle has every piece wired:
// the array holds each piece at its index, and each piece has its collider, triangle mesh
// and renderer, whole after creation.

#include <gtest/gtest.h>

#include <filesystem>

#include "PictureTestWorld.h"
#include "common/Constants.h"
#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PolyMeshBreakable.h"

namespace pigmenta::test {
namespace {

// Loads one real level from the built bundle and checks the picture that results, piece by piece.
// The loader hands the library a template read through the bundles service, the library
// instantiates it into a world with physics, and one frame runs before the inspection. Breaking a
// piece at the end shows that the pieces reach their picture. The bundle has to be built
// beforehand, since the test reads it from the binary directory.
TEST(PictureTemplateTest, ABakedPictureHasAllPiecesWired) {
  const std::filesystem::path data = std::filesystem::path(PIGMENTA_BINARY_DIR) / "data";
  ASSERT_TRUE(std::filesystem::exists(data / "poly.bundle")) << "build the bundles first";
  World world;
  world.AddSystem(std::make_unique<PhysicsSystem>());
  auto& bundles = world.Services().Add(std::make_unique<ContentBundles>(ContentBundlesOptions{data, {}}));
  auto& library = world.Services().Add(std::make_unique<TemplateLibrary>());
  // The lambda holds the bundles by reference, so the service must outlive each load made through
  // the library. A name with no document gives a null template.
  library.SetLoader([&bundles](std::string_view name) -> std::shared_ptr<const Template> {
    auto document = bundles.ReadTemplate("poly", name);
    return document ? Template::FromJson(std::string(name), *document) : nullptr;
  });

  // Capturing starts before the instantiation so that the check at the end sees the warnings
  // logged while components are created.
  LogCapture capture;
  GameObject* root = library.Instantiate("Balloon_level", world);
  ASSERT_NE(root, nullptr);
  world.Frame(0.02);
  auto* picture = root->GetComponentInChildren<PolyMeshBreakable>();
  ASSERT_NE(picture, nullptr);
  // A lower limit keeps the loop below from passing on an empty or nearly empty picture.
  ASSERT_GT(picture->TotalPieces, 100);
  EXPECT_EQ(picture->TotalPieces, static_cast<int32_t>(picture->Pieces.size()));
  EXPECT_EQ(picture->PiecesLeft, picture->TotalPieces);
  EXPECT_GT(picture->PolyBounds.Size().x, 0.0f);
  for (size_t i = 0; i < picture->Pieces.size(); ++i) {
    const PolyPiece* piece = picture->Pieces[i].Get();
    ASSERT_NE(piece, nullptr) << i;
    // A piece reports its break by index, so an index that differs from its slot would count
    // against another piece.
    ASSERT_EQ(piece->PieceIndex, static_cast<int32_t>(i));
    EXPECT_EQ(piece->GetGameObject().Layer(), Constants::Layers::PolyPiece);
    ASSERT_TRUE(piece->PCollider.Get() && piece->MFilter.Get() && piece->MRenderer.Get()) << i;
    EXPECT_EQ(PathOf(piece).size(), 3u);
    const PolygonCollider2D* collider = piece->PCollider.Get();
    EXPECT_TRUE(collider && collider->IsTrigger);
    EXPECT_TRUE(ColliderOn(piece));
    EXPECT_FALSE(RendererOn(piece));
    const auto mesh = MeshOf(piece);
    ASSERT_TRUE(mesh) << i;
    EXPECT_EQ(mesh->VertexCount(), 3);
  }
  // Breaking one piece through the picture counts once.
  auto listener = picture->OnLevelProgressEvent.Connect([](float, int32_t) {});
  picture->Pieces[0]->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, picture->TotalPieces - 1);
  // These are component types the level relies on. One that was not registered would show up only
  // as a log line, so the log is searched for each name.
  for (const char* type : {"PolygonCollider2D", "MeshFilter", "MeshRenderer", "PolyPiece", "PackedPieces", "PolyMeshBreakable", "PolyArtLevel",
                           "FLevelInfo", "Appearance", "BackgroundFadeIn"}) {
    EXPECT_FALSE(capture.Contains(std::string("component type ") + type + " is not known")) << type;
  }
}

}  // namespace
}  // namespace pigmenta::test
