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

int Total(const std::vector<ShellCount>& shells) {
  int total = 0;
  for (const ShellCount& s : shells) total += s.count;
  return total;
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

// A larger picture never starts with fewer shells than a smaller one, and bombs always come
// first: the shell column and the shop both expect them there.
TEST(ShellRuleTest, TheTotalNeverFallsAsPicturesGrow) {
  int previous = 0;
  for (int pieces = 1; pieces <= 12000; pieces += 7) {
    const std::vector<ShellCount> shells = ShellsForPieces(pieces);
    ASSERT_FALSE(shells.empty());
    EXPECT_EQ(shells[0].shellType, "Bomb") << pieces;
    EXPECT_GT(shells[0].count, 0) << pieces;
    EXPECT_GE(Total(shells), previous) << pieces << " pieces";
    previous = Total(shells);
  }
}

// The totals the difficulty curve was measured with: from 850 pieces on only the kinds change.
TEST(ShellRuleTest, TotalsGrowToTwelveThenHold) {
  const struct {
    int pieces;
    int total;
    int bombs;
  } cases[] = {{10, 9, 9}, {150, 9, 9}, {240, 9, 8}, {410, 10, 9}, {550, 11, 9},
               {870, 12, 8}, {2200, 12, 7}, {5300, 12, 6}, {8000, 12, 6}, {20000, 12, 6}};
  for (const auto& c : cases) {
    const std::vector<ShellCount> shells = ShellsForPieces(c.pieces);
    EXPECT_EQ(Total(shells), c.total) << c.pieces << " pieces: " << Describe(shells);
    EXPECT_EQ(shells[0].count, c.bombs) << c.pieces << " pieces: " << Describe(shells);
  }
}

}  // namespace
}  // namespace pigmenta::bake
