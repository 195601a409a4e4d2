// Level definitions: what is refused outright, what is dropped or defaulted with an error
// line, and what a good definition gives.

#include <gtest/gtest.h>

#include "LevelDefinition.h"
#include "engine/core/Log.h"

namespace pigmenta::bake {
namespace {

// Each text must give no definition at all, and must log both an error and the line naming its own
// fault. Checking the line matters because a text refused for the wrong reason would otherwise
// pass.
TEST(LevelDefinitionTest, RefusesDefinitionsItCannotBake) {
  struct Case {
    const char* text;
    const char* line;
  };
  // The rows break one thing at a time, so the member named in the second column is the only one
  // at fault. A missing UID is reported as an empty quoted one. Counts of 1 and 99999 lie outside
  // the accepted range, while the tests below get through with 10 and 150.
  const Case cases[] = {
      {"not json", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {R"({"Picture": "a.svg", "Triangles": 100})", "UID \"\""},
      {R"({"UID": "../evil", "Picture": "a.svg", "Triangles": 100})", "UID \"../evil\""},
      {R"({"UID": "Apple", "Triangles": 100})", "Picture is missing"},
      {R"({"UID": "Apple", "Picture": "a.svg"})", "Triangles must be"},
      {R"({"UID": "Apple", "Picture": "a.svg", "Triangles": 1})", "Triangles must be"},
      {R"({"UID": "Apple", "Picture": "a.svg", "Triangles": 99999})", "Triangles must be"},
      {R"({"UID": "Apple", "Picture": "a.svg", "Triangles": "many"})", "Triangles must be"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the lines of an earlier one from satisfying this one.
    LogCapture capture;
    EXPECT_FALSE(ParseLevelDefinition(c.text, "/levels", "def").has_value()) << c.text;
    EXPECT_TRUE(capture.Contains(c.line)) << c.text;
    EXPECT_TRUE(capture.Contains("[ERROR]")) << c.text;
  }
}

// One text carries many bad members, yet the definition is still returned: bad list items are left
// out and bad single values fall back to a default.
TEST(LevelDefinitionTest, DropsOrDefaultsBadMembersWithAnErrorLine) {
  LogCapture capture;
  const auto def = ParseLevelDefinition(R"({
    "UID": "Apple", "Picture": "../art/a.svg", "Triangles": 150,
    "Shells": [{"S": "Shell_Bomb", "I": 5}, {"S": "Shell_Laser", "I": 2}, {"S": "Bomb", "I": 1},
               {"S": "Shell_Fan", "I": 0}],
    "Sticker": "Easy", "GradientTopColor": "#GG0000", "PolygonMeshScale": -1,
    "Entries": [{"Type": "Connection"}, {"Type": "C4", "Position": [1, 2], "Size": [0, 1],
                 "ShellType": "Laser", "ConnectionIndex": 1}, 5]
  })", "/content/levels", "def");
  ASSERT_TRUE(def.has_value());
  // The picture path is resolved against the folder passed in, and the result is normalised:
  // /content/levels with ../art/a.svg gives /content/art/a.svg.
  EXPECT_EQ(def->picture, "/content/art/a.svg");
  ASSERT_EQ(def->shells.size(), 1u);
  // The kind is stored without its Shell_ prefix. The prefix is required in the text, so the plain
  // "Bomb" item is one of those dropped.
  EXPECT_EQ(def->shells[0].shellType, "Bomb");
  EXPECT_EQ(def->shells[0].count, 5);
  EXPECT_EQ(capture.Count("skipped"), 5);  // three shells, the Connection entry, the number
  EXPECT_EQ(def->sticker, "NONE");
  EXPECT_TRUE(def->gradientTopColor.empty());
  EXPECT_FLOAT_EQ(def->polygonMeshScale, 1.2f);
  ASSERT_EQ(def->entries.size(), 1u);
  EXPECT_EQ(def->entries[0].type, "C4");
  // An unknown shell kind inside an entry does not drop the entry, unlike one in the Shells list.
  EXPECT_EQ(def->entries[0].shellType, "NONE");
  // The zero width is replaced by 1, while the valid position and connection index beside it are
  // kept as written.
  EXPECT_FLOAT_EQ(def->entries[0].size[0], 1.0f);
  EXPECT_FLOAT_EQ(def->entries[0].position[1], 2.0f);
  EXPECT_EQ(def->entries[0].connectionIndex, 1);
}

TEST(LevelDefinitionTest, SeedDefaultsToAStableHashOfTheIdentifier) {
  const auto a = ParseLevelDefinition(R"({"UID": "Apple", "Picture": "a.svg", "Triangles": 10})", "", "a");
  const auto b = ParseLevelDefinition(R"({"UID": "Apple", "Picture": "a.svg", "Triangles": 10, "Seed": 7})", "", "b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->seed, StableHash("Apple"));
  // FNV-1a test vectors: the seed must not change with the platform or the compiler.
  EXPECT_EQ(StableHash(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(StableHash("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_NE(StableHash("Apple"), StableHash("Apples"));
  // A seed given in the text wins over the hash of the identifier.
  EXPECT_EQ(b->seed, 7u);
}

}  // namespace
}  // namespace pigmenta::bake
