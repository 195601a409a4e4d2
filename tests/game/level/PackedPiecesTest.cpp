// A picture whose pieces come as one packed table: it builds the pieces a node per piece
// would build, and a damaged table builds none (or the sound ones) with a clear line.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "PictureTestWorld.h"
#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/render/TriangleTable.h"
#include "engine/template/Template.h"
#include "level/PackedPieces.h"

namespace pigmenta::test {
namespace {

// Packs two triangles into bytes, wraps them in a template document and instantiates it, then
// compares the pieces built with the table they came from. Table and Document supply the input,
// and Build turns a document into a running picture in the fixture's world. The damaged variants
// change the bytes, the declared count or the kind of data, and expect a log line together with
// fewer pieces or none. This constant goes into the document as MinArea and decides which collider
// has to grow.
constexpr float kMinArea = 0.02f;

// A unit triangle at (1, 2), and a sliver too small for its collider at (-1, 0).
std::vector<PlacedTriangle> Table() {
  PlacedTriangle big;
  big.position = {1.0f, 2.0f};
  big.corners[0] = {-0.5f, -0.5f};
  big.corners[1] = {0.5f, -0.5f};
  big.corners[2] = {0.0f, 0.5f};
  big.colors[0] = big.colors[1] = big.colors[2] = {10, 20, 30, 255};
  PlacedTriangle small = big;
  small.position = {-1.0f, 0.0f};
  for (Vec2& corner : small.corners) corner *= 0.1f;  // area 0.005, a quarter of kMinArea
  small.colors[1] = {200, 0, 0, 255};
  return {big, small};
}

// The same count goes into TotalPieces and into the packed Count, so passing a number that
// disagrees with the data makes a damaged document. Level refers to the picture by its component
// id, 2; withLevel = false leaves that link out while the picture itself stays on the object.
Json Document(Json data, int count, bool withLevel = true) {
  Json packed = {{"Count", count}, {"MinArea", kMinArea}, {"Data", std::move(data)}};
  if (withLevel) packed["Level"] = {{"ref", 2}};
  return {{"format", "pigmenta-template"},
          {"version", 1},
          {"root",
           {{"name", "Pieces"},
            {"layer", Constants::Layers::PolyPiece},
            {"components",
             {{{"type", "PolyMeshBreakable"}, {"id", 2}, {"fields", {{"TotalPieces", count}}}},
              {{"type", "PackedPieces"}, {"fields", packed}}}}}}};
}

class PackedPiecesTest : public PictureTestWorld {
 protected:
  // Gives null when the document does not parse, when nothing is instantiated or when the root has
  // no picture, so callers assert on the result first. The frame lets Start run before the picture
  // is inspected.
  PolyMeshBreakable* Build(Json document) {
    const auto parsed = Template::FromJson("Pieces", std::move(document));
    GameObject* root = parsed ? parsed->Instantiate(world) : nullptr;
    world.Frame(0.02);
    return root ? root->GetComponent<PolyMeshBreakable>() : nullptr;
  }
};

TEST_F(PackedPiecesTest, BuildsEveryPieceAsAPieceNodeWould) {
  PolyMeshBreakable* picture = Build(Document(Json::binary(PackTriangles(Table())), 2));
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Pieces.size(), 2u);
  EXPECT_EQ(picture->TotalPieces, 2);
  EXPECT_EQ(picture->PiecesLeft, 2);
  const std::vector<PlacedTriangle> table = Table();
  for (size_t i = 0; i < 2; ++i) {
    const PlacedTriangle& t = table[i];
    const PolyPiece* piece = picture->Pieces[i].Get();
    ASSERT_NE(piece, nullptr);
    const GameObject& object = piece->GetGameObject();
    EXPECT_EQ(object.Name(), "Piece_" + std::to_string(i));
    EXPECT_EQ(object.GetTransform().Parent(), &picture->GetTransform());
    EXPECT_EQ(object.Layer(), Constants::Layers::PolyPiece);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(t.position, 0.0f));
    EXPECT_EQ(piece->PieceIndex, static_cast<int32_t>(i));
    EXPECT_EQ(piece->MinArea, kMinArea);
    EXPECT_EQ(piece->PolygonColor, (std::vector<Color32>{t.colors[0], t.colors[1], t.colors[2]}));
    ASSERT_EQ(piece->PolygonVertices.size(), 3u);
    const auto mesh = MeshOf(piece);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Positions(), piece->PolygonVertices);
    const PolygonCollider2D* collider = piece->PCollider.Get();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->IsTrigger);
    EXPECT_TRUE(ColliderOn(piece));
    EXPECT_FALSE(RendererOn(piece));
    // The sliver's collider is grown about the piece's origin to exactly MinArea.
    const float scale = i == 0 ? 1.0f : 2.0f;
    const std::vector<Vec2> path = PathOf(piece);
    ASSERT_EQ(path.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      // Only the collider path is scaled. The vertices, and with them the mesh, stay as the table
      // gives them, so the sliver is drawn at its true size.
      EXPECT_EQ(piece->PolygonVertices[k], Vec3(t.corners[k], 0.0f));
      EXPECT_NEAR(path[k].x, t.corners[k].x * scale, 1e-6f);
      EXPECT_NEAR(path[k].y, t.corners[k].y * scale, 1e-6f);
    }
  }
  // A break counts through the picture as any piece's would.
  auto listener = picture->OnLevelProgressEvent.Connect([](float, int32_t) {});
  picture->Pieces[1]->DestroyPolygon();
  EXPECT_EQ(picture->PiecesLeft, 1);
  EXPECT_TRUE(RendererOn(picture->Pieces[1]));
}

TEST_F(PackedPiecesTest, ADamagedTableBuildsNoPieceAndSaysWhy) {
  const std::vector<uint8_t> bytes = PackTriangles(Table());
  struct Case {
    const char* what;
    size_t cut;  // bytes cut off the end
    int count;
    bool asText;
    const char* line;
  };
  // A triangle takes 44 bytes, so two need 88 and three need 132. Cutting 5 bytes leaves 83, and
  // claiming three triangles over intact data fails the same length check from the other side.
  const Case cases[] = {
      {"truncated", 5, 2, false, "Pieces: the triangle table holds 83 bytes, not the 88 of 2 triangles"},
      {"count too high", 0, 3, false, "Pieces: the triangle table holds 88 bytes, not the 132 of 3 triangles"},
      {"not bytes", 0, 2, true, "expected a byte string or a list of numbers 0..255"},
  };
  for (const Case& c : cases) {
    // Each case gets its own world and log capture, so neither pieces nor lines of an earlier case
    // can satisfy a later one.
    World fresh;
    LogCapture capture;
    Json data = c.asText ? Json("Piece data") : Json::binary(std::vector<uint8_t>(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(c.cut)));
    const auto parsed = Template::FromJson("Pieces", Document(std::move(data), c.count));
    ASSERT_NE(parsed, nullptr) << c.what;
    GameObject* root = parsed->Instantiate(fresh);
    ASSERT_NE(root, nullptr) << c.what;
    // The line about the empty array is logged when the picture starts, so the frame has to come
    // before the log is checked.
    fresh.Frame(0.02);
    const auto* picture = root->GetComponent<PolyMeshBreakable>();
    ASSERT_NE(picture, nullptr) << c.what;
    EXPECT_TRUE(picture->Pieces.empty()) << c.what;
    EXPECT_EQ(root->GetTransform().Children().size(), 0u) << c.what;
    EXPECT_TRUE(capture.Contains(c.line)) << c.what;
    EXPECT_TRUE(capture.Contains("Pieces Array is empty!!!")) << c.what;
  }
}

TEST_F(PackedPiecesTest, APieceWithABrokenNumberIsLeftOutAndTheRestStillPlay) {
  std::vector<uint8_t> bytes = PackTriangles(Table());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The table keeps its length and passes the size check, so only the check on the numbers
  // themselves can reject this piece.
  std::memcpy(bytes.data(), &nan, sizeof nan);  // the first piece's x
  LogCapture capture;
  PolyMeshBreakable* picture = Build(Document(Json::binary(bytes), 2));
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Pieces.size(), 1u);
  // The total follows the pieces that were built, not the declared 2; otherwise the picture could
  // not be completed. The surviving second triangle takes index 0, which keeps PieceIndex equal to
  // the position in the array.
  EXPECT_EQ(picture->TotalPieces, 1);
  EXPECT_EQ(picture->Pieces[0]->PieceIndex, 0);
  EXPECT_EQ(picture->Pieces[0]->GetTransform().LocalPosition(), Vec3(Table()[1].position, 0.0f));
  EXPECT_TRUE(capture.Contains("1 triangles of the table hold a number that is not finite"));
}

TEST_F(PackedPiecesTest, WithoutItsPictureThePiecesAreStillBuiltAndTheLineSaysSo) {
  LogCapture capture;
  const auto parsed = Template::FromJson("Pieces", Document(Json::binary(PackTriangles(Table())), 2, false));
  ASSERT_NE(parsed, nullptr);
  GameObject* root = parsed->Instantiate(world);
  ASSERT_NE(root, nullptr);
  // No frame has run yet, so both children must come from Instantiate itself.
  EXPECT_EQ(root->GetTransform().Children().size(), 2u);
  EXPECT_TRUE(capture.Contains("Pieces: its pieces have no breakable picture to belong to"));
}

}  // namespace
}  // namespace pigmenta::test
