// The mesh asset format: JSON and CBOR, padding of short channels, refused data.

#include <gtest/gtest.h>

#include <limits>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/PackedBytes.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLoader.h"

namespace pigmenta {
namespace {

// Checks that a mesh asset loads the same from JSON text, CBOR and packed byte strings, and that
// bad data yields a null mesh plus a log line naming the problem. Several tests start from this
// three-vertex asset: it is loaded directly, written back as CBOR, or repacked by PackedTriangle
// and then damaged one channel at a time. Log lines are read through a LogCapture created before
// the call it watches. The last tests leave the loader out and edit a Mesh directly, to check its
// index validation and its bounds.
constexpr const char* kTriangle = R"({
  "Positions": [0, 0, 0, 1, 0, 0, 0, 1, 0],
  "Colors": [1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5],
  "Uv0": [0, 0, 1, 0, 0, 1],
  "Uv1": [0.5, 0.25, 0.5, 0.25, 0.5, 0.25],
  "Indices": [0, 1, 2]
})";

TEST(MeshLoaderTest, ReadsEveryChannel) {
  const auto mesh = LoadMeshJson(kTriangle, "piece");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->VertexCount(), 3);
  EXPECT_EQ(mesh->Positions()[1], Vec3(1, 0, 0));
  // Colour floats are rounded to bytes: the third vertex's alpha of 0.5 scales to 127.5 and must
  // read 128, where truncation would give 127.
  EXPECT_EQ(mesh->Colors()[2], (Color32{0, 0, 255, 128}));
  EXPECT_EQ(mesh->Uv(0)[2], Vec2(0, 1));
  EXPECT_EQ(mesh->Uv(1)[0], Vec2(0.5f, 0.25f));
  // The asset has no third UV set, and an absent set stays empty instead of being padded.
  EXPECT_TRUE(mesh->Uv(2).empty());
  EXPECT_EQ(mesh->Indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_TRUE(mesh->IsValid());
}

TEST(MeshLoaderTest, CborRoundTripKeepsTheMesh) {
  const auto mesh = LoadMeshJson(kTriangle, "piece");
  ASSERT_NE(mesh, nullptr);
  const std::vector<uint8_t> cbor = nlohmann::json::to_cbor(MeshToJson(*mesh));
  const auto again = LoadMeshCbor(cbor, "piece.cbor");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Positions(), mesh->Positions());
  EXPECT_EQ(again->Colors(), mesh->Colors());
  EXPECT_EQ(again->Uv(1), mesh->Uv(1));
  EXPECT_EQ(again->Indices(), mesh->Indices());
}

TEST(MeshLoaderTest, ShortChannelIsPaddedWithAWarning) {
  LogCapture capture;
  const auto mesh = LoadMeshJson(R"({"Positions":[0,0,0, 1,0,0, 0,1,0], "Colors":[1,0,0,1], "Indices":[0,1,2]})", "short");
  ASSERT_NE(mesh, nullptr);
  // Four floats make one colour, so vertices 1 and 2 have none; padding gives them opaque white
  // and the mesh still loads.
  EXPECT_EQ(mesh->Colors().size(), 3u);
  EXPECT_EQ(mesh->Colors()[2], (Color32{255, 255, 255, 255}));
  EXPECT_TRUE(capture.Contains("[Warning] mesh short: \"Colors\" has 1 entries for 3 vertices"));
}

struct BadMesh {
  const char* name;
  const char* text;
  const char* line;
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const BadMesh& c, std::ostream* out) { *out << c.name; }

class MeshLoaderRefuses : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshLoaderRefuses, BadDataWithAClearLine) {
  LogCapture capture;
  EXPECT_EQ(LoadMeshJson(GetParam().text, "bad"), nullptr);
  // A failure prints the first captured line; the empty check keeps the index valid when nothing
  // was logged.
  EXPECT_TRUE(capture.Contains(GetParam().line)) << (capture.Lines().empty() ? "" : capture.Lines()[0]);
}

// The case name becomes part of the test name, so it must be unique and hold no spaces. The index
// cases have nine floats, hence three vertices and valid indices 0 to 2: 3 is the first one past
// the end, and -1 must be reported as -1, not as a wrapped unsigned number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshLoaderRefuses,
    ::testing::Values(
        BadMesh{"NotJson", "{", "mesh bad is not valid JSON"},
        BadMesh{"NoIndices", R"({"Positions":[0,0,0]})", "lacks \"Positions\" or \"Indices\""},
        BadMesh{"BrokenTriple", R"({"Positions":[0,0,0,1],"Indices":[]})", "not whole x,y,z triples"},
        BadMesh{"IndexPastEnd", R"({"Positions":[0,0,0,1,0,0,0,1,0],"Indices":[0,1,3]})",
                "index 3 is not one of its 3 vertices"},
        BadMesh{"NegativeIndex", R"({"Positions":[0,0,0,1,0,0,0,1,0],"Indices":[0,-1,2]})",
                "index -1 is not one of its 3 vertices"},
        BadMesh{"TextInPositions", R"({"Positions":[0,"x",0],"Indices":[]})", "holds a value that is not a number"}),
    [](const auto& param) { return std::string(param.param.name); });

// The baker's packed form: each channel a byte string of little-endian values.
nlohmann::json PackedTriangle() {
  nlohmann::json asset = nlohmann::json::parse(kTriangle);
  for (const char* key : {"Positions", "Colors", "Uv0", "Uv1"}) {
    const std::vector<float> values = asset[key].get<std::vector<float>>();
    asset[key] = nlohmann::json::binary(PackAll(std::span<const float>(values)));
  }
  // Indices are packed as 32-bit integers, not floats, so they need their own pass outside the
  // loop.
  const std::vector<uint32_t> indices = asset["Indices"].get<std::vector<uint32_t>>();
  asset["Indices"] = nlohmann::json::binary(PackAll(std::span<const uint32_t>(indices)));
  return asset;
}

TEST(MeshLoaderTest, PackedChannelsReadAsTheirLists) {
  const auto listed = LoadMeshJson(kTriangle, "piece");
  const auto packed = LoadMeshCbor(nlohmann::json::to_cbor(PackedTriangle()), "packed");
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(packed, nullptr);
  // Exact comparison is fair here because 0, 0.25, 0.5 and 1 are all exact in a float.
  EXPECT_EQ(packed->Positions(), listed->Positions());
  EXPECT_EQ(packed->Colors(), listed->Colors());
  EXPECT_EQ(packed->Uv(0), listed->Uv(0));
  EXPECT_EQ(packed->Uv(1), listed->Uv(1));
  EXPECT_EQ(packed->Indices(), listed->Indices());
}

TEST(MeshLoaderTest, DamagedPackedChannelsAreRefusedWithAClearLine) {
  struct Case {
    const char* key;
    std::vector<uint8_t> bytes;
    const char* line;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Nine floats pass the size check, so only the value check can refuse this channel. JSON text
  // has no way to write NaN, which is why the case exists only for packed data.
  const std::vector<float> withNan = {0, 0, 0, 1, nan, 0, 0, 1, 0};
  const std::vector<uint32_t> pastEnd = {0, 1, 3};
  const Case cases[] = {
      {"Positions", {0, 0, 128}, "\"Positions\" holds 3 bytes, not whole 4-byte floats"},
      {"Positions", PackAll(std::span<const float>(withNan)), "\"Positions\" holds a value that is not a finite number"},
      {"Uv1", {1, 2, 3, 4, 5}, "\"Uv1\" holds 5 bytes, not whole 4-byte floats"},
      {"Indices", {0, 0, 0, 0, 1, 0}, "\"Indices\" holds 6 bytes, not whole 4-byte indices"},
      {"Indices", PackAll(std::span<const uint32_t>(pastEnd)), "index 3 is not one of its 3 vertices"},
  };
  for (const Case& c : cases) {
    // A fresh asset for each case leaves exactly one channel damaged, and the fresh capture below
    // keeps an earlier case's line from satisfying this one.
    nlohmann::json asset = PackedTriangle();
    asset[c.key] = nlohmann::json::binary(c.bytes);
    LogCapture capture;
    EXPECT_EQ(LoadMeshCbor(nlohmann::json::to_cbor(asset), "bad"), nullptr) << c.line;
    EXPECT_TRUE(capture.Contains(c.line)) << c.line;
  }
}

TEST(MeshTest, IndexPastTheVerticesMakesTheMeshInvalidOnce) {
  Mesh mesh("edited");
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh.SetIndices({0, 1, 5});
  LogCapture capture;
  EXPECT_FALSE(mesh.IsValid());
  // The second call must give the same answer without logging again, which the count of 1 below
  // proves.
  EXPECT_FALSE(mesh.IsValid());
  EXPECT_EQ(capture.Count("mesh edited: index 5 points past its 3 vertices"), 1);
  // Four indices are one triangle and a leftover; the leftover is dropped, leaving 3. The new list
  // also replaces the earlier invalid verdict.
  mesh.SetIndices({0, 1, 2, 0});
  EXPECT_TRUE(capture.Contains("do not make whole triangles"));
  EXPECT_EQ(mesh.IndexCount(), 3);
  EXPECT_TRUE(mesh.IsValid());
}

TEST(MeshTest, BoundsFollowPositions) {
  Mesh mesh;
  EXPECT_TRUE(mesh.LocalBounds().empty);
  mesh.SetPositions({{-1, 2, 0}, {3, -4, 1}});
  EXPECT_EQ(mesh.LocalBounds().min, Vec3(-1, -4, 0));
  // Midpoints of the two corners: (-1 + 3) / 2 = 1, (-4 + 2) / 2 = -1 and (0 + 1) / 2 = 0.5.
  EXPECT_EQ(mesh.LocalBounds().Center(), Vec3(1, -1, 0.5f));
}

}  // namespace
}  // namespace pigmenta
