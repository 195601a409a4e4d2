/*
 * Renders the picture materials with their real shaders and judges them by the pixel in the middle
 * of the view. The fixture puts one large red triangle there; each test gives it a private copy of
 * a registered material, stamps a start time where the shader needs one, and compares the centre
 * before and after time has passed. The cameras clear to black, so a dark centre means that the
 * triangle is not there.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "game/fx/FxTestWorld.h"

namespace pigmenta::testing {
namespace {

class PictureShadersTest : public FxTest {
 protected:
  // One big red artwork triangle over the view's centre, with the artwork's vertex data.
  MeshRenderer* AddArtwork(std::shared_ptr<Material> material) {
    // All three corners share one colour and one first texture coordinate. The latter is the
    // triangle's centre: x = (-8 + 0 + 8) / 3 = 0 and y = (-8 + 8 - 8) / 3 = -2.67. The third set
    // gives each corner its own barycentric weights, with the last weight left to be 1 - x - y.
    // Moving the corners means working the centre out again.
    GameObject* object = world->CreateObject("Artwork");
    auto mesh = std::make_shared<Mesh>("Artwork");
    mesh->SetPositions({{-8, -8, 0}, {0, 8, 0}, {8, -8, 0}});
    const Color red[3] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    mesh->SetColors(red);
    mesh->SetUv(0, {{0, -2.67f}, {0, -2.67f}, {0, -2.67f}});
    mesh->SetUv(1, {{0.3f, 0}, {0.3f, 0}, {0.3f, 0}});
    mesh->SetUv(2, {{1, 0}, {0, 1}, {0, 0}});
    mesh->SetIndices({0, 1, 2});
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
  }
  Color32 Centre() {
    const PixelImage image = RenderFrame();
    return PixelAt(image, kWidth / 2, kHeight / 2);
  }
};

TEST_F(PictureShadersTest, EveryPictureMaterialIsRegisteredOnItsShader) {
  for (std::string_view name : PictureMaterials::MaterialNames()) {
    // A string_view need not end in a zero, so it is copied into a string before being passed on
    // as a C string.
    auto material = Shared(std::string(name).c_str());
    ASSERT_NE(material, nullptr) << name;
    EXPECT_NE(material->GetShader(), nullptr) << name;
  }
  for (std::string_view name : PictureMaterials::ShaderNames()) EXPECT_NE(render->Shaders().Get(name), nullptr) << name;
  EXPECT_TRUE(PictureMaterials::Register(*render)) << "registering again keeps what is there";
}

// The tint goes on a copy, as the registered material is shared with whatever else draws it. The
// artwork itself has no blue at all, so a centre with more blue than red can only come from the
// tint.
TEST_F(PictureShadersTest, TintedBackgroundDimsTheArtworkIntoTheTint) {
  MakeCamera(false, {0, 0, 0, 1});
  auto tinted = Shared("PolyArtBackground")->Copy();
  tinted->SetColor("_TintColor", {0.3f, 0.5f, 1.0f, 1.0f});
  AddArtwork(tinted);
  const Color32 c = Centre();
  EXPECT_GT(c.b, c.r) << "the red artwork reads in the blue tint";
  EXPECT_GT(c.b, 150);
}

// Without the stamp the shader would not count its time from now. The first picture is taken right
// at the start and the second 2.2 s later, when movement and glint must both be over.
TEST_F(PictureShadersTest, BuildUpStartsAwayAndLandsInPlace) {
  MakeCamera(false, {0, 0, 0, 1});
  auto appear = Shared("PolyArtAppear")->Copy();
  appear->SetFloat("_StartTime", static_cast<float>(Now()));
  AddArtwork(appear);
  const Color32 early = Centre();
  EXPECT_LT(early.r, 40) << "at its start the triangle is far from its place";
  Run(2.2);
  const Color32 landed = Centre();
  EXPECT_GT(landed.r, 200);
  EXPECT_LT(landed.g, 60) << "settled back to its own colour after the landing glint";
}

TEST_F(PictureShadersTest, DisappearLeavesNothingBehind) {
  MakeCamera(false, {0, 0, 0, 1});
  auto leave = Shared("PolyArtDisappear")->Copy();
  leave->SetFloat("_StartTime", static_cast<float>(Now()));
  AddArtwork(leave);
  // Taken right at the stamp, to show that the triangle was there to begin with; otherwise the
  // dark centre later would prove nothing.
  EXPECT_GT(Centre().r, 200);
  Run(1.2);
  EXPECT_LT(Centre().r, 10);
}

// The triangle is pure red and the blink white, so the green channel measures the blink alone.
TEST_F(PictureShadersTest, PieceBlinkSweepsOnceAfterEachStamp) {
  MakeCamera(false, {0, 0, 0, 1});
  auto piece = Shared("PolyPiece")->Copy();
  piece->SetColor("_BlinkColor", {1, 1, 1, 1});
  AddArtwork(piece);
  EXPECT_LT(Centre().g, 10) << "no stamp yet, no blink";
  piece->SetFloat("_StartTime", static_cast<float>(Now()));
  int brightest = 0;
  // The band crosses the centre at some frame within the sweep, so the brightest of 45 pictures is
  // kept and no exact moment is assumed. Nothing else steps the world here: the loop relies on
  // each rendered frame moving time on.
  for (int i = 0; i < 45; ++i) brightest = std::max<int>(brightest, Centre().g);
  EXPECT_GT(brightest, 150) << "the band passes the centre";
  EXPECT_LT(Centre().g, 10) << "and is gone afterwards";
}

}  // namespace
}  // namespace pigmenta::testing
