// The picture template the baker writes for a small fixture picture: every piece is a valid
// triangle, the pieces tile the opaque area without overlapping, colliders follow the
// minimum-area rule, references resolve, and the same input gives the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "BakeFiles.h"
#include "Baker.h"
#include "LevelDefinition.h"
#include "PictureGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLoader.h"
#include "engine/render/TriangleTable.h"

namespace pigmenta::bake {
namespace {

using nlohmann::json;

// PIGMENTA_TEST_DATA_DIR comes from the build as a string. The path is put together during static
// initialisation, so it is ready before the suite's set-up loads the level from it.
const std::string kFixture = std::string(PIGMENTA_TEST_DATA_DIR) + "/fixtures/shapes.json";

// The two triangles use different frames. v is in the picture's space, with the piece's position
// already added, while collider stays relative to that position. Subtract position from v before
// comparing the two.
struct Piece {
  Vec2 position;
  Vec2 v[3];
  Vec2 collider[3];
  float minArea = 0;
};

Vec2 ToVec2(const json& a) { return {a[0].get<float>(), a[1].get<float>()}; }

// Half the absolute cross product of two edges, so the winding does not matter. For (0,0), (2,0),
// (0,1) it is |2*1 - 0*0| * 0.5 = 1.
float TriangleArea(const Vec2 (&p)[3]) {
  const Vec2 a = p[1] - p[0], b = p[2] - p[0];
  return std::abs(a.x * b.y - a.y * b.x) * 0.5f;
}

// Returns the first member of the list whose key equals value, or null when the node has no such
// list or nothing matches. The pointer leads into node itself, so it is good only while that JSON
// lives unchanged. Every member searched must carry the key, because indexing a const object
// cannot add a missing one.
const json* FindIn(const json& node, const char* list, const char* key, const std::string& value) {
  const auto members = node.find(list);
  if (members == node.end()) return nullptr;
  for (const json& c : *members) {
    if (c[key] == value) return &c;
  }
  return nullptr;
}

const json* FindComponent(const json& node, const std::string& type) { return FindIn(node, "components", "type", type); }
const json* FindChild(const json& node, const std::string& name) { return FindIn(node, "children", "name", name); }

// Walks the whole tree and only gathers; the caller compares afterwards, so a reference may come
// before the id it names. For {"id":5,"next":{"ref":5}} it leaves ids {5} and refs {5}. An id met
// twice fails the test here, since the set refuses the second insert.
void CollectIds(const json& value, std::set<int>& ids, std::vector<int>& refs) {
  if (value.is_object()) {
    // A reference is an object holding nothing but "ref". The size check keeps a larger object
    // that happens to have such a field from being taken for one.
    if (value.contains("ref") && value.size() == 1) refs.push_back(value["ref"].get<int>());
    if (value.contains("id") && value["id"].is_number_integer()) {
      EXPECT_TRUE(ids.insert(value["id"].get<int>()).second);
    }
    for (const auto& [key, member] : value.items()) CollectIds(member, ids, refs);
  } else if (value.is_array()) {
    for (const json& member : value) CollectIds(member, ids, refs);
  }
}

// Two triangles overlap when no edge of either separates them (touching is not overlapping).
bool Overlap(const Vec2 (&a)[3], const Vec2 (&b)[3]) {
  // Tries only the edges of p as separating lines, which is why the caller runs it both ways: two
  // triangles can be apart along an edge of the second and along none of the first.
  auto separated = [](const Vec2 (&p)[3], const Vec2 (&q)[3]) {
    for (int e = 0; e < 3; ++e) {
      const Vec2 edge = p[(e + 1) % 3] - p[e];
      // The edge turned by a quarter and left unnormalised, so every projection below is scaled by
      // the edge's length.
      const Vec2 normal(edge.y, -edge.x);
      float pMin = 1e30f, pMax = -1e30f, qMin = 1e30f, qMax = -1e30f;
      for (const Vec2& v : p) { pMin = std::min(pMin, glm::dot(normal, v)); pMax = std::max(pMax, glm::dot(normal, v)); }
      for (const Vec2& v : q) { qMin = std::min(qMin, glm::dot(normal, v)); qMax = std::max(qMax, glm::dot(normal, v)); }
      // Multiplying by the edge length cancels that scale and leaves a tolerance of 1e-4 picture
      // units. An edge of length 2 gives a slack of 2e-4 on projections that are themselves
      // doubled. Without it, rounding along a shared edge could count neighbours as overlapping.
      const float slack = 1e-4f * glm::length(edge);
      // Both sides are tried because the winding is unknown, so the normal may point into p or out
      // of it.
      if (pMax <= qMin + slack || qMax <= pMin + slack) return true;
    }
    return false;
  };
  return !separated(a, b) && !separated(b, a);
}

class BakerTest : public ::testing::Test {
 protected:
  // Bakes once for the whole suite, in the readable form, where every piece is a node of its own.
  // The tests share this result, so they must only read it; a change made by one would reach those
  // that run after it.
  static void SetUpTestSuite() {
    level_ = new LevelDefinition(*LoadLevelDefinition(kFixture));
    result_ = new BakeResult(*Bake(*level_, {}, DataForm::Readable));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete level_;
  }

  static const json& Root() { return result_->pictureTemplate["root"]; }
  static const json& PiecesNode() { return *FindChild(Root(), "Pieces"); }

  // Rebuilds the pieces from the template as written, not from the baker's own data. They keep the
  // order of the child nodes, and the packed-form test relies on that when it matches triangles by
  // index.
  static std::vector<Piece> Pieces() {
    std::vector<Piece> pieces;
    for (const json& node : PiecesNode()["children"]) {
      Piece p;
      p.position = ToVec2(node["position"]);
      const json& fields = (*FindComponent(node, "PolyPiece"))["fields"];
      for (int k = 0; k < 3; ++k) {
        p.v[k] = p.position + ToVec2(fields["PolygonVertices"][k]);
        p.collider[k] = ToVec2((*FindComponent(node, "PolygonCollider2D"))["fields"]["Points"][k]);
      }
      p.minArea = fields["MinArea"].get<float>();
      pieces.push_back(p);
    }
    return pieces;
  }

  static LevelDefinition* level_;
  static BakeResult* result_;
};

LevelDefinition* BakerTest::level_ = nullptr;
BakeResult* BakerTest::result_ = nullptr;

TEST_F(BakerTest, EveryPieceIsOneTriangleWithThreeColoursAndItsIndex) {
  const json& pieces = PiecesNode()["children"];
  // A floor on the count, so the checks in the loop cannot pass merely because there are few or no
  // pieces to look at.
  ASSERT_GT(pieces.size(), 150u);
  const json& breakable = (*FindComponent(PiecesNode(), "PolyMeshBreakable"))["fields"];
  ASSERT_EQ(breakable["Pieces"].size(), pieces.size());
  EXPECT_EQ(breakable["TotalPieces"], pieces.size());
  EXPECT_EQ(breakable["PiecesLeft"], pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    const json& node = pieces[i];
    EXPECT_EQ(node["layer"], 9);
    const json* piece = FindComponent(node, "PolyPiece");
    ASSERT_NE(piece, nullptr);
    const json& f = (*piece)["fields"];
    EXPECT_EQ(f["PieceIndex"], i);
    ASSERT_EQ(f["PolygonVertices"].size(), 3u);
    ASSERT_EQ(f["PolygonColor"].size(), 3u);
    for (const json& c : f["PolygonColor"]) EXPECT_TRUE(Color::FromHex(c.get<std::string>()).has_value());
    // The piece's position is its centroid: local vertices sum to zero.
    Vec2 sum(0.0f);
    for (const json& v : f["PolygonVertices"]) sum += ToVec2(v);
    EXPECT_LT(glm::length(sum), 1e-4f);
    // The picture's array entry i is this piece's component.
    EXPECT_EQ(breakable["Pieces"][i]["ref"], (*piece)["id"]);
    EXPECT_EQ((*FindComponent(node, "PolygonCollider2D"))["fields"]["IsTrigger"], true);
    const json* renderer = FindComponent(node, "MeshRenderer");
    ASSERT_NE(renderer, nullptr);
    // A missing "enabled" is read as true, so this passes only when the template writes false
    // explicitly.
    EXPECT_EQ(renderer->find("enabled") != renderer->end() ? (*renderer)["enabled"] : json(true), json(false));
  }
}

TEST_F(BakerTest, PiecesCoverTheOpaqueAreaWithinOnePercent) {
  double sum = 0;
  for (const Piece& p : Pieces()) sum += TriangleArea(p.v);
  // Gaps lower this ratio and overlaps raise it, so the two could cancel out here. The pairwise
  // overlap test below rules that out.
  EXPECT_NEAR(sum / result_->report.opaqueArea, 1.0, 0.01);
  // Compares the area measured from the written vertices with the figure the baker reports, within
  // a thousandth of the sum.
  EXPECT_NEAR(sum, result_->report.coveredArea, 1e-3 * sum);
}

TEST_F(BakerTest, PiecesDoNotOverlap) {
  const std::vector<Piece> pieces = Pieces();
  int overlaps = 0;
  // Checks each pair once. The cost grows with the square of the count: 200 pieces make 19,900
  // pairs.
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) overlaps += Overlap(pieces[i].v, pieces[j].v) ? 1 : 0;
  EXPECT_EQ(overlaps, 0);
}

TEST_F(BakerTest, CollidersFollowTheMinimumAreaRule) {
  int grown = 0;
  for (const Piece& p : Pieces()) {
    const float area = TriangleArea(p.v);
    const float expected = std::max(area, p.minArea);
    EXPECT_NEAR(TriangleArea(p.collider), expected, 1e-3f * expected);
    // Area grows with the square of the scale, hence the root. A piece of area 0.25 with a minimum
    // of 1 is scaled by 2, and its collider reaches area 1. A piece at or above the minimum keeps
    // scale 1.
    const float scale = area < p.minArea ? std::sqrt(p.minArea / area) : 1.0f;
    for (int k = 0; k < 3; ++k) {
      // The position is taken off before scaling, so the collider grows around the piece's
      // centroid and not around the picture's origin.
      const Vec2 local = (p.v[k] - p.position) * scale;
      EXPECT_NEAR(p.collider[k].x, local.x, 1e-4f);
      EXPECT_NEAR(p.collider[k].y, local.y, 1e-4f);
    }
    grown += area < p.minArea ? 1 : 0;
  }
  EXPECT_EQ(grown, result_->report.grownColliders);
}

TEST_F(BakerTest, BoundsHoldTheOriginAndEveryPiecePosition) {
  const json& bounds = (*FindComponent(PiecesNode(), "PolyMeshBreakable"))["fields"]["PolyBounds"];
  const Vec2 lo = ToVec2(bounds["Min"]), hi = ToVec2(bounds["Max"]);
  EXPECT_LE(lo.x, 0.0f);
  EXPECT_LE(lo.y, 0.0f);
  EXPECT_GE(hi.x, 0.0f);
  EXPECT_GE(hi.y, 0.0f);
  EXPECT_EQ(bounds["Min"][2], 0.0);
  for (const Piece& p : Pieces()) {
    EXPECT_GE(p.position.x, lo.x);
    EXPECT_GE(p.position.y, lo.y);
    EXPECT_LE(p.position.x, hi.x);
    EXPECT_LE(p.position.y, hi.y);
  }
  // The picture is centred and kPictureSize units on its longer side.
  EXPECT_GT(hi.x - lo.x, 0.5f * kPictureSize);
}

TEST_F(BakerTest, EveryReferenceNamesAnIdOfTheTemplate) {
  std::set<int> ids;
  std::vector<int> refs;
  CollectIds(result_->pictureTemplate, ids, refs);
  // With no references at all the loop below would pass without checking anything.
  ASSERT_FALSE(refs.empty());
  for (const int r : refs) EXPECT_TRUE(ids.count(r)) << r;
}

TEST_F(BakerTest, LevelInfoCarriesTheDefinition) {
  EXPECT_EQ(result_->pictureTemplate["format"], "pigmenta-template");
  EXPECT_EQ(Root()["name"], "Shapes_level");
  const json& info = (*FindComponent(Root(), "FLevelInfo"))["fields"];
  EXPECT_EQ(info["UID"], "Shapes");
  EXPECT_EQ(info["Sticker"], "Hard");
  // This compares parsed values, so spacing and key order do not matter, but the order of the
  // shells in the array does.
  EXPECT_EQ(info["Shells"], json::parse(R"([{"ShellType":"Bomb","ShellsCount":3},{"ShellType":"Rockets","ShellsCount":1}])"));
  EXPECT_EQ(info["GradientTopColor"], "#FFE3B3");
  EXPECT_FLOAT_EQ(info["PolygonMeshScale"].get<float>(), 1.2f);
  const json& entries = *FindChild(Root(), "Entries");
  EXPECT_EQ(info["EntriesTransform"]["ref"], entries["id"]);
  ASSERT_EQ(entries["children"].size(), 1u);
  EXPECT_EQ(entries["children"][0]["template"], "LE_BounceBar");
  EXPECT_EQ(entries["children"][0]["components"][0]["fields"]["Info"]["Type"], "BounceBar");
}

TEST_F(BakerTest, ArtworkMeshCarriesPerTriangleData) {
  const json& artwork = *FindChild(Root(), "Artwork");
  const json& mesh = (*FindComponent(artwork, "MeshFilter"))["fields"]["Mesh"];
  const size_t triangles = PiecesNode()["children"].size();
  // Triangles share no vertices, since each vertex carries data of its own triangle. That gives
  // three vertices per triangle: 9 position numbers, 12 colour numbers, 6 for each UV channel and
  // 3 indices. 200 triangles make 1800 position numbers.
  ASSERT_EQ(mesh["Positions"].size(), triangles * 9);
  ASSERT_EQ(mesh["Colors"].size(), triangles * 12);
  ASSERT_EQ(mesh["Uv0"].size(), triangles * 6);
  ASSERT_EQ(mesh["Uv1"].size(), triangles * 6);
  ASSERT_EQ(mesh["Indices"].size(), triangles * 3);
  for (size_t t = 0; t < triangles; ++t) {
    // Every vertex of a triangle shares its centroid, seed and index.
    for (int k = 1; k < 3; ++k) {
      // Each triangle takes six UV numbers, two per vertex, so t * 6 is the first component at its
      // first vertex and 2 * k steps to the same component at vertex k. For t = 2, entry 12 is
      // compared with 14 and 16.
      EXPECT_EQ(mesh["Uv0"][t * 6], mesh["Uv0"][t * 6 + 2 * k]);
      EXPECT_EQ(mesh["Uv1"][t * 6], mesh["Uv1"][t * 6 + 2 * k]);
    }
    // The second Uv1 component holds the triangle's number as a float, which is exact for whole
    // numbers up to 2^24.
    EXPECT_EQ(mesh["Uv1"][t * 6 + 1].get<float>(), static_cast<float>(t));
  }
  EXPECT_EQ(result_->galleryMesh["Indices"].size(), triangles * 3);
}

TEST_F(BakerTest, SameInputGivesSameBytes) {
  const std::optional<BakeResult> again = Bake(*level_, {}, DataForm::Readable);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(ToCborBytes(again->pictureTemplate), ToCborBytes(result_->pictureTemplate));
  EXPECT_EQ(ToCborBytes(again->galleryMesh), ToCborBytes(result_->galleryMesh));
  EXPECT_EQ(EncodePng(again->preview), EncodePng(result_->preview));
  // Called with its defaults, Bake gives the packed form, so repeatability is checked for both
  // forms.
  const std::optional<BakeResult> packed = Bake(*level_), packedAgain = Bake(*level_);
  ASSERT_TRUE(packed && packedAgain);
  EXPECT_EQ(ToCborBytes(packed->pictureTemplate), ToCborBytes(packedAgain->pictureTemplate));
  EXPECT_EQ(ToCborBytes(packed->galleryMesh), ToCborBytes(packedAgain->galleryMesh));
}

// What the game loads holds what the readable form spells out: the same pieces in the same
// order, and every mesh channel with the same numbers.
TEST_F(BakerTest, PackedFormHoldsTheReadablePieces) {
  const std::optional<BakeResult> packed = Bake(*level_);
  ASSERT_TRUE(packed.has_value());
  const json& root = packed->pictureTemplate["root"];
  const json& piecesNode = *FindChild(root, "Pieces");
  // The packed form has no node per piece; a single PackedPieces component on the parent holds
  // them all as binary data.
  EXPECT_FALSE(piecesNode.contains("children"));
  const json* table = FindComponent(piecesNode, "PackedPieces");
  ASSERT_NE(table, nullptr);
  const json& fields = (*table)["fields"];
  const json& breakable = *FindComponent(piecesNode, "PolyMeshBreakable");
  EXPECT_EQ(fields["Level"]["ref"], breakable["id"]);
  EXPECT_EQ(fields["PieceMaterial"], "PolyPiece");
  const std::vector<Piece> readable = Pieces();
  EXPECT_EQ(breakable["fields"]["TotalPieces"], readable.size());
  const auto triangles = UnpackTriangles(fields["Data"].get_binary(), fields["Count"].get<int64_t>(), "Pieces");
  ASSERT_TRUE(triangles.has_value());
  ASSERT_EQ(triangles->size(), readable.size());
  const json& readableNodes = PiecesNode()["children"];
  for (size_t i = 0; i < readable.size(); ++i) {
    const PlacedTriangle& t = (*triangles)[i];
    // Positions must match exactly. The corners below get a small tolerance, because both sides
    // reach them by adding a local offset to the position.
    EXPECT_EQ(t.position, readable[i].position) << i;
    EXPECT_FLOAT_EQ(fields["MinArea"].get<float>(), readable[i].minArea);
    const json& colors = (*FindComponent(readableNodes[i], "PolyPiece"))["fields"]["PolygonColor"];
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(glm::length(t.position + t.corners[k] - readable[i].v[k]), 0.0f, 1e-5f) << i;
      // Both colours are brought to hex first, so values stored in different forms are compared at
      // the precision that hex text keeps.
      EXPECT_EQ(Color32::From(t.colors[k].ToColor()).ToColor().ToHex(),
                Color::FromHex(colors[k].get<std::string>())->ToHex()) << i;
    }
  }
  struct MeshNode {
    const char* parent;  // nullptr: a child of the root
    const char* name;
  };
  for (const MeshNode& m : {MeshNode{nullptr, "Artwork"}, MeshNode{"Background", "BackgroundMesh"}}) {
    const char* node = m.name;
    const json* packedNode = FindChild(m.parent ? *FindChild(root, m.parent) : root, m.name);
    const json* readableNode = FindChild(m.parent ? *FindChild(Root(), m.parent) : Root(), m.name);
    ASSERT_TRUE(packedNode && readableNode) << node;
    // Both forms go through the game's own loader, so the comparison is between finished meshes,
    // whatever the storage. The channels must then be equal number for number.
    const auto packedMesh = LoadMesh((*FindComponent(*packedNode, "MeshFilter"))["fields"]["Mesh"], node);
    const auto readableMesh = LoadMesh((*FindComponent(*readableNode, "MeshFilter"))["fields"]["Mesh"], node);
    ASSERT_TRUE(packedMesh && readableMesh) << node;
    EXPECT_EQ(packedMesh->Positions(), readableMesh->Positions()) << node;
    EXPECT_EQ(packedMesh->Colors(), readableMesh->Colors()) << node;
    for (int channel = 0; channel < Mesh::kUvChannels; ++channel) EXPECT_EQ(packedMesh->Uv(channel), readableMesh->Uv(channel)) << node;
    EXPECT_EQ(packedMesh->Indices(), readableMesh->Indices()) << node;
  }
  const auto gallery = LoadMesh(packed->galleryMesh, "gallery");
  ASSERT_TRUE(gallery);
  EXPECT_EQ(gallery->Indices().size(), readable.size() * 3);
}

TEST_F(BakerTest, LowPolyRenderingStaysCloseToTheSource) {
  // Measured 34.5 dB for this fixture at 200 triangles (a plain dart cut gave 28.1); the floor
  // catches a regression in point placement, refinement or colouring, not noise.
  EXPECT_GT(result_->report.psnr, 32.0);
  EXPECT_NEAR(result_->report.triangles, 200, 2);
}

// Each row gives the number of floors missed, not which ones. The PSNR floor depends on the
// picture's size: 27 passes with 150 triangles and fails with 6000, while 25 fails even with 150.
// The last row matters because any ordered comparison with NaN is false, so a plain "below the
// floor" check would let it pass.
TEST(BakeQualityTest, EachFloorRefusesWhatMissesIt) {
  struct Case {
    const char* what;
    int triangles, target;
    double psnr, covered;
    size_t problems;
  };
  const Case cases[] = {
      {"a fine picture", 6000, 6000, 31.0, 100.0, 0},
      {"a small picture is allowed less PSNR", 150, 150, 27.0, 100.0, 0},
      {"a large picture is not", 6000, 6000, 27.0, 100.0, 1},
      {"a small picture under its own floor", 150, 150, 25.0, 100.0, 1},
      {"holes between the pieces", 6000, 6000, 31.0, 97.0, 1},
      {"pieces spilling over the edge", 6000, 6000, 31.0, 103.0, 1},
      {"too few triangles", 5900, 6000, 31.0, 100.0, 1},
      {"two off a small target is fine", 148, 150, 27.0, 100.0, 0},
      {"an unreadable PSNR and no coverage", 150, 150, std::nan(""), 0.0, 2},
  };
  for (const Case& c : cases) {
    BakeReport report;
    report.triangles = c.triangles;
    report.targetTriangles = c.target;
    report.psnr = c.psnr;
    report.coveredArea = c.covered;
    // Fixed at 100, so the covered column reads as a percentage. 97 and 103 are both refused:
    // coverage is limited from above as well as from below.
    report.opaqueArea = 100.0;
    EXPECT_EQ(report.QualityProblems().size(), c.problems) << c.what;
  }
}

TEST(ColliderScaleTest, GrowsOnlySmallNonDegenerateTriangles) {
  struct Case {
    float area, minArea, expected;
  };
  // Only the third row grows: sqrt(1 / 0.25) = 2. An area equal to the minimum stays at 1, and so
  // does a zero area, which would otherwise divide by zero. A minimum of 0 turns growth off.
  const Case cases[] = {{4.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.25f, 1.0f, 2.0f}, {0.0f, 1.0f, 1.0f}, {0.5f, 0.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(ColliderScale(c.area, c.minArea), c.expected) << c.area << " " << c.minArea;
}

}  // namespace
}  // namespace pigmenta::bake
