// The shell rule is the one the configured levels follow: every definition in content/levels
// starts with the shells the rule gives its piece count (the bombs exactly, and above
// kVariedSpecialsFrom two special kinds of three), so an imported picture plays as fair as a
// shipped one of its size.

#include <gtest/gtest.h>

#include <filesystem>

#include "LevelDefinition.h"
#include "ShellRule.h"

namespace pigmenta::bake {
namespace {

std::string Describe(const std::vector<ShellCount>& shells) {
  std::string text;
  for (const ShellCount& s : shells) text += s.shellType + " x" + std::to_string(s.count) + " ";
  return text;
}

TEST(ShellRuleTest, EveryConfiguredLevelStartsWithTheShellsOfItsPieceCount) {
  const std::filesystem::path levels = std::filesystem::path(PIGMENTA_SOURCE_DIR) / "content" / "levels";
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(levels)) {
    if (entry.path().extension() != ".json" || entry.path().filename() == "order.json") continue;
    const std::optional<LevelDefinition> level = LoadLevelDefinition(entry.path().string());
    ASSERT_TRUE(level) << entry.path();
    const std::vector<ShellCount> rule = ShellsForPieces(level->triangles);
    ++checked;
    if (level->triangles < kVariedSpecialsFrom) {
      EXPECT_EQ(Describe(rule), Describe(level->shells)) << level->uid << " with " << level->triangles << " pieces";
      continue;
    }
    // The bombs as the rule says, then two different special kinds of three each.
    ASSERT_EQ(level->shells.size(), 3u) << level->uid;
    EXPECT_EQ(Describe({level->shells[0]}), Describe({rule[0]})) << level->uid;
    EXPECT_NE(level->shells[1].shellType, level->shells[2].shellType) << level->uid;
    for (size_t i = 1; i < 3; ++i) {
      EXPECT_NE(level->shells[i].shellType, "Bomb") << level->uid;
      EXPECT_EQ(level->shells[i].count, kVariedSpecialCount) << level->uid;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(ShellRuleTest, TinyPicturesKeepAFewBombs) {
  const std::vector<ShellCount> shells = ShellsForPieces(10);
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0].shellType, "Bomb");
  EXPECT_EQ(shells[0].count, 3);
}

}  // namespace
}  // namespace pigmenta::bake
