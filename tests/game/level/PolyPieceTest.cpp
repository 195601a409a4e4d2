// A piece: its mesh, its two states, what breaks it, its colour and area, and the
// build-time collider sizing.

#include <gtest/gtest.h>

#include <cmath>

#include "PictureTestWorld.h"
#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "level/damage/Damage.h"

namespace pigmenta::test {
namespace {

// Checks a single piece through its life: building the mesh on creation, switching between whole
// and broken, and giving colour and area when it breaks. A whole piece has its collider on and its
// renderer off, and breaking swaps the two and tells the picture, if there is one. The last tests
// call Init directly, the path used at build time, which stores the triangle and sizes the
// collider by way of ValidateMeshArea. Pieces come from the shared fixture except where a test
// needs a component missing.
class PolyPieceTest : public PictureTestWorld {};

TEST_F(PolyPieceTest, CreationBuildsTheTriangleAndStartsWhole) {
  PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), UnitTriangle(), ThreeColors());
  const auto mesh = MeshOf(piece);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->Positions(), UnitTriangle());
  EXPECT_EQ(mesh->Colors(), ThreeColors());
  EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_TRUE(ColliderOn(piece));
  EXPECT_FALSE(RendererOn(piece));
}

TEST_F(PolyPieceTest, AnArrayOfOtherThanThreeEntriesBuildsNoMesh) {
  struct Case {
    std::vector<Vec3> vertices;
    std::vector<Color32> colors;
  };
  // Both arrays must have exactly three entries. The cases break the rule on the vertices, on the
  // colours, on both, and with one vertex too many, so a check for "at least three" would fail the
  // last.
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, ThreeColors()},
      {UnitTriangle(), {{1, 2, 3, 4}}},
      {{}, {}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, ThreeColors()},
  };
  for (const Case& c : cases) {
    PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), c.vertices, c.colors);
    EXPECT_FALSE(MeshOf(piece)) << c.vertices.size() << " vertices, " << c.colors.size() << " colours";
  }
}

TEST_F(PolyPieceTest, OnlyADamageAreaBreaksAPiece) {
  struct Case {
    const char* what;
    int layer;
    bool damage;  // the trigger carries a Damage component
  };
  // Neither the layer nor being a trigger is enough: the second case has the right layer and still
  // must not break the piece, because it carries no Damage component.
  const Case cases[] = {{"a damage area", Constants::Layers::Damage, true},
                        {"a bare trigger on the damage layer", Constants::Layers::Damage, false},
                        {"a bounce solid's trigger", Constants::Layers::BounceAll, false},
                        {"a trigger on the default layer", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PolyMeshBreakable* picture = MakePicture(1);
    PolyPiece* piece = picture->Pieces[0].Get();
    GameObject* area = world.CreateUnderConstruction("Area");
    area->SetLayer(c.layer);
    auto* circle = area->AddComponent<CircleCollider2D>();
    circle->IsTrigger = true;
    // The area and the picture's only piece both sit at the origin, so this circle overlaps the
    // triangle in each case and only the layer and the component decide the result.
    circle->Radius = 0.3f;
    if (c.damage) area->AddComponent<Damage>();
    world.FinishConstruction(*area);
    // Two frames give physics time to find the overlap and deliver it to the piece.
    world.Frame(0.02);
    world.Frame(0.02);
    EXPECT_EQ(picture->PiecesLeft, c.damage ? 0 : 1);
    EXPECT_EQ(ColliderOn(piece), !c.damage);
    EXPECT_EQ(RendererOn(piece), c.damage);
    // Both are removed at once because the next case builds at the same place; an area left behind
    // could break the next piece.
    world.DestroyImmediate(area);
    world.DestroyImmediate(&picture->GetGameObject());
  }
}

TEST_F(PolyPieceTest, BreakingGivesTheColourAndAreaAndTellsThePictureItsIndex) {
  PolyMeshBreakable* picture = MakePicture(3);
  const PieceBreak broke = picture->Pieces[2]->DestroyPolygon();
  // The first colour, 255, 0, 0, 255 in bytes, comes back as floats from 0 to 1. The area is that
  // of a triangle with base 1 and height 1.
  EXPECT_EQ(broke.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(broke.area, 0.5f);
  EXPECT_EQ(picture->PiecesLeft, 2);
  EXPECT_FALSE(ColliderOn(picture->Pieces[2]));
  // A piece whose picture is gone still breaks, with nobody to tell.
  PolyPiece* piece = picture->Pieces[0].Get();
  // Only the component is destroyed, so its object and the pieces below it live on. The frame lets
  // the removal take effect before the piece breaks.
  world.Destroy(picture);
  world.Frame(0.02);
  EXPECT_FLOAT_EQ(piece->DestroyPolygon().area, 0.5f);
  EXPECT_TRUE(RendererOn(piece));
}

TEST_F(PolyPieceTest, OnOffSwitchesColliderAndRendererOppositely) {
  PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), UnitTriangle(), ThreeColors());
  piece->OnOff(false);
  EXPECT_FALSE(ColliderOn(piece));
  EXPECT_TRUE(RendererOn(piece));
  piece->OnOff(true);
  EXPECT_TRUE(ColliderOn(piece));
  EXPECT_FALSE(RendererOn(piece));
}

TEST_F(PolyPieceTest, GetColorGivesTheFirstColourAndTheTriangleArea) {
  struct Case {
    std::vector<Vec3> vertices;
    float area;
  };
  // The area is half the absolute cross product of two edges in xy: edges (2, 0) and (0, 3) give 6
  // / 2 = 3 in either winding. Fewer than three vertices give 0, not an error.
  const Case cases[] = {
      {UnitTriangle(), 0.5f},
      {{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}, 3.0f},
      {{{0, 0, 0}, {0, 3, 0}, {2, 0, 0}}, 3.0f},       // the other winding
      {{{0, 0, 5}, {2, 0, -1}, {0, 3, 2}}, 3.0f},      // z plays no part
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 0.0f},       // collinear
      {{{0, 0, 0}, {1, 0, 0}}, 0.0f},                  // too few
  };
  for (const Case& c : cases) {
    PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), c.vertices, ThreeColors());
    // Starting at -1 shows that the zero cases really write the result.
    float area = -1.0f;
    const Color color = piece->GetColor(area);
    EXPECT_FLOAT_EQ(area, c.area);
    EXPECT_EQ(color, (Color{1, 0, 0, 1}));
  }
}

TEST_F(PolyPieceTest, GetColorWithoutColoursIsAnOpaqueColour) {
  PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), UnitTriangle(), {});
  // No exact colour is promised here, only its ranges, so many calls are checked rather than one.
  for (int i = 0; i < 50; ++i) {
    float area = 0.0f;
    const Color c = piece->GetColor(area);
    EXPECT_EQ(c.a, 1.0f);
    for (const float channel : {c.r, c.g, c.b}) {
      EXPECT_GE(channel, 0.0f);
      EXPECT_LE(channel, 1.0f);
    }
  }
}

TEST_F(PolyPieceTest, ValidateMeshAreaScalesSliversUpToMinArea) {
  struct Case {
    std::vector<Vec3> vertices;
    float minArea;
    float factor;
    bool zeroLine;
  };
  // The factor applies to lengths, so it is the square root of MinArea over area, and 1 when the
  // area already suffices. A zero area would mean dividing by zero; it gives 1 and a log line
  // instead. The last triangle has no area in xy, so the missing log line shows that z is measured
  // here, unlike in GetColor.
  const Case cases[] = {
      {UnitTriangle(), 0.125f, 1.0f, false},                    // area 0.5 above MinArea
      {UnitTriangle(), 0.5f, 1.0f, false},                      // exactly MinArea
      {UnitTriangle(), 2.0f, 2.0f, false},                      // sqrt(2 / 0.5)
      {{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, 1.0f, 1.0f, true},    // degenerate
      {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, 0.0f, 1.0f, false},   // a triangle standing in yz has area too
  };
  for (const Case& c : cases) {
    Mesh mesh;
    mesh.SetPositions(c.vertices);
    mesh.SetIndices({0, 1, 2});
    PolyPiece* piece = MakePiece(nullptr, 0, Vec3(0), UnitTriangle(), ThreeColors());
    piece->MinArea = c.minArea;
    LogCapture capture;
    EXPECT_FLOAT_EQ(piece->ValidateMeshArea(mesh), c.factor);
    EXPECT_EQ(capture.Contains("The Polygon has a zero square!"), c.zeroLine);
  }
}

TEST_F(PolyPieceTest, InitStoresTheTriangleAndSizesTheCollider) {
  GameObject* object = world.CreateObject("Piece");
  object->AddComponent<PolygonCollider2D>();
  object->AddComponent<MeshFilter>();
  object->AddComponent<MeshRenderer>();
  auto* piece = object->AddComponent<PolyPiece>();
  piece->MinArea = 2.0f;  // the unit triangle (0.5) is scaled by 2 in each direction
  auto material = std::make_shared<Material>(nullptr);
  piece->Init(7, UnitTriangle(), ThreeColors(), material);
  EXPECT_EQ(piece->PieceIndex, 7);
  const MeshRenderer* renderer = piece->MRenderer.Get();
  EXPECT_TRUE(renderer && renderer->SharedMaterial() == material);
  // Corners at 0.5 from the axes land at 1, because the factor of 2 applies to the collider's
  // path.
  EXPECT_EQ(PathOf(piece), (std::vector<Vec2>{{-1, -1}, {1, -1}, {0, 1}}));
}

TEST_F(PolyPieceTest, InitWithoutAColliderLogsAndKeepsTheMesh) {
  GameObject* object = world.CreateObject("Piece");
  object->AddComponent<MeshFilter>();
  auto* piece = object->AddComponent<PolyPiece>();
  LogCapture capture;
  // The index and the mesh are set even though sizing the collider fails, so the error costs only
  // the collider.
  piece->Init(3, UnitTriangle(), ThreeColors(), nullptr);
  EXPECT_TRUE(capture.Contains("[ERROR] InitPolygonCollider failed! Mesh data is null!"));
  EXPECT_EQ(piece->PieceIndex, 3);
  EXPECT_TRUE(MeshOf(piece));
}

TEST_F(PolyPieceTest, InitWithABadTriangleLeavesTheIndex) {
  GameObject* object = world.CreateObject("Piece");
  object->AddComponent<PolygonCollider2D>();
  object->AddComponent<MeshFilter>();
  auto* piece = object->AddComponent<PolyPiece>();
  piece->PieceIndex = 1;
  // One vertex is rejected before anything is stored: the old index 1 remains and the collider
  // gets no path.
  piece->Init(9, {{0, 0, 0}}, ThreeColors(), nullptr);
  EXPECT_EQ(piece->PieceIndex, 1);
  EXPECT_TRUE(PathOf(piece).empty());
}

}  // namespace
}  // namespace pigmenta::test
