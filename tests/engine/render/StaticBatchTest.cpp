// Persistent batches: the 8000-piece picture in one draw call, switching pieces without
// rebuilding, and members that move, change or leave.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"

namespace pigmenta {
namespace {

// Renders many small meshes through persistent batches and checks both the picture and the work
// counters in RenderStats. Pieces are made by AddPiece, switched off, under one parent; a test
// then switches, moves, edits or destroys them and renders again. Counters describe the latest
// frame, so they must be read before the next RenderFrame. This blue equals the default clear
// colour of MakeCamera, so finding it at a point means that nothing was drawn there.
constexpr Color32 kBlue{0, 0, 255, 255};

class StaticBatchTest : public testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    material = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"), "PolyPieceMaterial");
    MakeCamera(true);
    picture = world->CreateObject("Picture");
  }

  // A piece as the picture holds it: its own object with a one-triangle mesh, switched off.
  MeshRenderer* AddPiece(Vec3 position, Vec3 a, Vec3 b, Vec3 c, Color color) {
    // Each piece gets a mesh of its own, so editing one leaves the others alone.
    auto mesh = std::make_shared<Mesh>("piece");
    mesh->SetPositions({a, b, c});
    const Color colors[3] = {color, color, color};
    mesh->SetColors(colors);
    mesh->SetIndices({0, 1, 2});
    GameObject* object = world->CreateObject("Piece", &picture->GetTransform());
    object->GetTransform().SetLocalPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    // A piece that is switched off still joins the batch; the member counts below include it.
    renderer->SetEnabled(false);
    return renderer;
  }

  // One big triangle per quadrant, each covering the point (±2, ±2).
  void AddQuadrants() {
    const Color colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of the index picks right or left and bit 1 top or bottom: 0 is lower left (red), 1
      // lower right (green), 2 upper left (yellow), 3 upper right (magenta).
      const Vec3 centre((i % 2) ? 2.0f : -2.0f, (i / 2) ? 2.0f : -2.0f, 0.0f);
      quadrants[i] = AddPiece(centre, {-1.5f, -1.5f, 0}, {1.5f, -1.5f, 0}, {0, 1.5f, 0}, colors[i]);
    }
  }

  void ReleaseGl() override { material.reset(); }

  Color32 PixelAtWorld(const PixelImage& image, Vec3 p) {
    const Vec3 s = Camera::Main(*world)->WorldToScreenPoint(p);
    // Screen y runs up from the bottom while PixelAt counts from the top, so the row is mirrored:
    // y = 0 becomes row 95 of 96.
    return PixelAt(image, int(s.x), kHeight - 1 - int(s.y));
  }

  std::shared_ptr<Material> material;
  GameObject* picture = nullptr;
  MeshRenderer* quadrants[4] = {};
};

TEST_F(StaticBatchTest, EightThousandPiecesWithThirtyPercentOnDrawInOneCall) {
  std::vector<MeshRenderer*> pieces;
  for (int i = 0; i < 8000; ++i) {
    // 100 columns and 80 rows of 0.08-unit cells, starting at (-4, -3.2).
    const Vec3 cell(float(i % 100) * 0.08f - 4.0f, float(i / 100) * 0.08f - 3.2f, 0.0f);
    pieces.push_back(AddPiece(cell, {0, 0, 0}, {0.08f, 0, 0}, {0, 0.08f, 0}, {1, 0, 0, 1}));
  }
  // The first three of every ten pieces: 800 * 3 = 2400 of 8000, or 30 percent.
  for (int i = 0; i < 8000; i += 10) {
    for (int k = 0; k < 3; ++k) pieces[i + k]->SetEnabled(true);
  }
  RenderFrame();
  const RenderStats first = render->Stats();
  EXPECT_EQ(first.drawCalls, 1);
  EXPECT_EQ(first.staticMembers, 8000);
  // The count covers all members, not just the 2400 switched on: hidden triangles remain in the
  // draw, which is what lets one call serve any selection.
  EXPECT_EQ(first.triangles, 8000);

  // An idle frame rewrites nothing.
  RenderFrame();
  EXPECT_EQ(render->Stats().drawCalls, 1);
  EXPECT_EQ(render->Stats().staticRewrites, 0);
  EXPECT_EQ(render->Stats().staticRebuilds, 0);
  EXPECT_EQ(render->Stats().visibilitySwitches, 0);

  // Breaking more pieces touches only those pieces.
  for (int i = 5; i < 8000; i += 160) pieces[i]->SetEnabled(true);
  RenderFrame();
  // Indices 5, 165, 325 and so on make 8000 / 160 = 50 pieces. All of them end in 5, so none was
  // on already and each counts as a real switch.
  EXPECT_EQ(render->Stats().visibilitySwitches, 50);
  EXPECT_EQ(render->Stats().staticRebuilds, 0);
  EXPECT_EQ(render->Stats().staticRewrites, 0);
  EXPECT_EQ(render->Stats().drawCalls, 1);
}

TEST_F(StaticBatchTest, SwitchedPiecesShowAndHiddenOnesDoNot) {
  AddQuadrants();
  quadrants[0]->SetEnabled(true);
  quadrants[3]->SetEnabled(true);
  PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(image, {2, -2, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(image, {-2, 2, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), (Color32{255, 0, 255, 255}));

  quadrants[0]->SetEnabled(false);
  quadrants[1]->SetEnabled(true);
  image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(image, {2, -2, 0}), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(render->Stats().drawCalls, 1);
}

TEST_F(StaticBatchTest, DeactivatingTheParentHidesEveryPiece) {
  AddQuadrants();
  for (MeshRenderer* q : quadrants) q->SetEnabled(true);
  picture->SetActive(false);
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {-2, -2, 0}), kBlue);
  // With no visible member the batch is skipped altogether, not drawn with everything hidden.
  EXPECT_EQ(render->Stats().drawCalls, 0);
  picture->SetActive(true);
  // The pieces return without being enabled again, since the parent's state does not overwrite
  // their own.
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {-2, -2, 0}), (Color32{255, 0, 0, 255}));
}

TEST_F(StaticBatchTest, MovingAPieceRewritesOnlyIt) {
  AddQuadrants();
  quadrants[0]->SetEnabled(true);
  RenderFrame();
  quadrants[0]->GetTransform().SetLocalPosition({2, 2, 0});
  const PixelImage image = RenderFrame();
  EXPECT_EQ(render->Stats().staticRewrites, 1);
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), kBlue);
  // Quadrant 3 also sits here but is switched off, so red can only come from the moved piece.
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), (Color32{255, 0, 0, 255}));
  // Moving the parent moves every member.
  picture->GetTransform().SetPosition({0.5f, 0, 0});
  RenderFrame();
  // All four are rewritten although three are hidden; their stored positions have to be right when
  // they are switched on later.
  EXPECT_EQ(render->Stats().staticRewrites, 4);
}

TEST_F(StaticBatchTest, AMoveIsDrawnWhenHolesAreReclaimedInTheSameFrame) {
  AddQuadrants();
  quadrants[3]->SetEnabled(true);
  std::vector<MeshRenderer*> fillers;
  // The fillers lie outside the view and stay off, so they affect only the batch's storage.
  // Removing 3000 of 3004 members leaves it nearly all holes, which sets off the reclaiming.
  for (int i = 0; i < 3000; ++i) fillers.push_back(AddPiece({20, 20, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color::White()));
  RenderFrame();
  // The fillers leave while the last quadrant moves: reclaiming renumbers the members.
  quadrants[3]->GetTransform().SetLocalPosition({-2, -2, 0});
  for (MeshRenderer* filler : fillers) world->Destroy(&filler->GetGameObject());
  // Destruction takes effect at the end of this frame, so the following frame is the first one
  // without the fillers.
  RenderFrame();
  const PixelImage image = RenderFrame();
  EXPECT_EQ(render->Stats().staticMembers, 4);
  // Magenta proves that the pending move followed quadrant 3 through the renumbering; red quadrant
  // 0, also placed here, is off.
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), (Color32{255, 0, 255, 255}));
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), kBlue);
}

TEST_F(StaticBatchTest, TwoBatchedRenderersOnOneObjectBothFollowItsMoves) {
  AddQuadrants();
  quadrants[0]->SetEnabled(true);
  // A second renderer of the same mesh on the same object, in a batch of its own, drawn over
  // the first in black.
  auto dark = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"));
  // The material's colour multiplies the vertex colours, so black hides whatever the mesh
  // contains.
  dark->SetColor("_Color", {0, 0, 0, 1});
  auto* second = quadrants[0]->GetGameObject().AddComponent<MeshRenderer>();
  second->SetSharedMaterial(dark);
  // Both renderers draw the same triangle at the same depth, so the sorting order decides which
  // one is seen.
  second->SetSortingOrder(1);
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {-2, -2, 0}), (Color32{0, 0, 0, 255}));
  // Makes sure the second renderer really is batched; drawn on its own it would follow the moves
  // without testing anything here.
  ASSERT_NE(second->Slots().batch, nullptr);

  quadrants[0]->GetTransform().SetLocalPosition({2, 2, 0});
  PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), kBlue);
  // Without the second one, the first is seen where it now is.
  world->Destroy(second);
  quadrants[0]->GetTransform().SetLocalPosition({2, -2, 0});
  // The destroyed renderer leaves at the end of this frame, so the picture is taken from the next
  // one.
  RenderFrame();
  image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {2, -2, 0}), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), kBlue);
}

TEST_F(StaticBatchTest, EditedMeshShowsItsNewColours) {
  AddQuadrants();
  quadrants[0]->SetEnabled(true);
  RenderFrame();
  const std::shared_ptr<Mesh> mesh = quadrants[0]->GetMesh();
  const Color white[3] = {Color::White(), Color::White(), Color::White()};
  // The mesh is edited in place and the renderer is not told; the next frame has to notice the
  // change by itself.
  mesh->SetColors(white);
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {-2, -2, 0}), (Color32{255, 255, 255, 255}));
  // A mesh that grows past the batch limit leaves the batch and still draws.
  std::vector<Vec3> points(MeshRenderer::kMaxBatchedVertices + 1, Vec3(0.0f));
  points[0] = {-1.5f, -1.5f, 0};
  points[1] = {1.5f, -1.5f, 0};
  points[2] = {0, 1.5f, 0};
  mesh->SetPositions(points);
  // Without colours the mesh draws white, so the expected pixel is the same as before.
  mesh->SetColors({});
  EXPECT_EQ(PixelAtWorld(RenderFrame(), {-2, -2, 0}), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(quadrants[0]->Slots().batch, nullptr);
}

TEST_F(StaticBatchTest, ChangingLayerOrMaterialMovesThePieceToAnotherBatch) {
  AddQuadrants();
  for (MeshRenderer* q : quadrants) q->SetEnabled(true);
  Camera* camera = Camera::Main(*world);
  // Every layer except 9 stays visible, so moving a piece to layer 9 hides it while its former
  // neighbours keep drawing.
  camera->CullingMask = ~(1u << 9);
  quadrants[1]->GetGameObject().SetLayer(9);
  PixelImage image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {2, -2, 0}), kBlue);
  EXPECT_EQ(PixelAtWorld(image, {-2, -2, 0}), (Color32{255, 0, 0, 255}));

  auto dark = std::make_shared<Material>(render->Shaders().Get("Unlit/VertexColor"));
  dark->SetColor("_Color", {0, 0, 0, 1});
  quadrants[2]->SetSharedMaterial(dark);
  image = RenderFrame();
  EXPECT_EQ(PixelAtWorld(image, {-2, 2, 0}), (Color32{0, 0, 0, 255}));
  // One call draws quadrants 0 and 3 with the shared material and one draws quadrant 2 with the
  // dark one; the batch on the masked layer adds none.
  EXPECT_EQ(render->Stats().drawCalls, 2);
}

TEST_F(StaticBatchTest, DestroyedPiecesAreReclaimedAndTheRestStillDraw) {
  AddQuadrants();
  quadrants[3]->SetEnabled(true);
  std::vector<MeshRenderer*> fillers;
  for (int i = 0; i < 3000; ++i) fillers.push_back(AddPiece({20, 20, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, Color::White()));
  // This frame puts the fillers into the batch, so that destroying them afterwards leaves holes to
  // reclaim.
  RenderFrame();
  for (MeshRenderer* filler : fillers) world->Destroy(&filler->GetGameObject());
  const PixelImage image = RenderFrame();  // destruction ends that frame
  RenderFrame();
  // Only the quadrants remain, and the three that are switched off still count as members.
  EXPECT_EQ(render->Stats().staticMembers, 4);
  const PixelImage after = RenderFrame();
  EXPECT_EQ(PixelAtWorld(after, {2, 2, 0}), (Color32{255, 0, 255, 255}));
  EXPECT_EQ(PixelAtWorld(after, {-2, -2, 0}), kBlue);
  // The frame in which the fillers were destroyed must be right as well, not just the ones after
  // the reclaiming.
  EXPECT_EQ(PixelAtWorld(image, {2, 2, 0}), (Color32{255, 0, 255, 255}));
}

}  // namespace
}  // namespace pigmenta
