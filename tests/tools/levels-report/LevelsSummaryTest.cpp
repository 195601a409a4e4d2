// The levels report: how one run's row becomes a need ratio, how runs over seeds are summed
// up per level, and which levels the curve flags.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CurvePlot.h"
#include "LevelsSummary.h"

namespace pigmenta::levels {
namespace {

using nlohmann::json;

// A report row: `shots` fired in the first attempt, which broke `broken` of the picture.
json Row(int level, int given, int shots, double broken, bool solved, int retries = 0) {
  json shares = json::array();
  for (int i = 0; i < shots; ++i) shares.push_back(broken / shots);
  return {{"Level", level},     {"Picture", "P" + std::to_string(level)},
          {"ShotsGiven", given}, {"Retries", retries},
          {"Seconds", 10.0},     {"Attempts", json::array({{{"ShotShares", shares}, {"Broken", broken}, {"Solved", solved}}})}};
}

json Report(std::vector<json> rows, int seed) { return {{"Seed", seed}, {"Levels", json(std::move(rows))}}; }

TEST(LevelsSummaryTest, AFirstAttemptGivesTheShareOfTheShellsItNeeded) {
  struct Case {
    const char* what;
    json row;
    double ratio;
    bool own;
  };
  const Case cases[] = {
      {"solved with shells to spare", Row(1, 4, 3, 1.0, true), 0.75, true},
      {"solved with every own shell", Row(1, 4, 4, 1.0, true), 1.0, true},
      {"solved only with the gift shell", Row(1, 4, 5, 1.0, true), 1.25, false},
      {"failed halfway: twice the shells", Row(1, 4, 4, 0.5, false), 2.0, false},
      {"failed without breaking anything", Row(1, 4, 4, 0.0, false), kRatioCeiling, false},
      {"never started", json{{"Level", 1}, {"ShotsGiven", 4}, {"Attempts", json::array()}}, kRatioCeiling, false},
  };
  for (const Case& c : cases) {
    bool own = !c.own;
    EXPECT_DOUBLE_EQ(NeedRatio(c.row, &own), c.ratio) << c.what;
    EXPECT_EQ(own, c.own) << c.what;
  }
}

TEST(LevelsSummaryTest, SeedsAreSummedPerLevelAndMissesAreFlagged) {
  // Level 2 is solved in two of three runs (under the target); level 3 needs far more of its
  // shells than any of the five after it. A gallery play and a second play of a level count not.
  std::vector<json> reports = {
      Report({Row(1, 4, 2, 1.0, true), Row(2, 4, 4, 1.0, true), Row(3, 4, 4, 1.0, true), Row(0, 4, 1, 1.0, true),
              Row(1, 4, 4, 0.1, false)},
             1),
      Report({Row(1, 4, 3, 1.0, true), Row(2, 4, 3, 1.0, true, 2), Row(3, 4, 4, 1.0, true)}, 2),
      Report({Row(1, 4, 2, 1.0, true), Row(2, 4, 4, 0.8, false), Row(3, 4, 4, 1.0, true)}, 3),
  };
  for (int level = 4; level <= 8; ++level) {
    for (json& report : reports) report["Levels"].push_back(Row(level, 10, 5, 1.0, true));
  }
  const std::vector<LevelFigures> levels = Summarise(reports);
  ASSERT_EQ(levels.size(), 8u);
  EXPECT_EQ(levels[0].level, 1);
  EXPECT_EQ(levels[0].runs, 3);
  EXPECT_EQ(levels[0].solvedOwn, 3);
  EXPECT_DOUBLE_EQ(levels[0].Median(), 0.5);
  EXPECT_EQ(levels[1].solvedOwn, 2);
  EXPECT_FALSE(levels[1].MeetsTarget());
  EXPECT_DOUBLE_EQ(levels[1].ratios.back(), 1.25);
  EXPECT_NEAR(levels[1].meanRetries, 2.0 / 3.0, 1e-9);
  EXPECT_TRUE(levels[2].spike);
  EXPECT_FALSE(levels[0].spike);  // the levels after it are as hard or harder
  EXPECT_FALSE(levels[7].spike);  // nothing after the last to compare with
  const std::string verdict = Verdict(levels);
  EXPECT_NE(verdict.find("level 2 (P2)"), std::string::npos);
  EXPECT_NE(verdict.find("level 3 (P3)"), std::string::npos);
  EXPECT_EQ(verdict.find("level 1 "), std::string::npos);
  const std::string table = MarkdownTable(levels, {1, 2, 3});
  EXPECT_NE(table.find("Seeds 1, 2, 3"), std::string::npos);
  EXPECT_NE(table.find("| 2 | P2 | 4 | 1.00 (0.75–1.25) | 2/3 ⚠ |"), std::string::npos) << table;

  const std::filesystem::path png = std::filesystem::temp_directory_path() / ("levels-curve-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(DrawCurve(levels, "test", png.string()));
  std::ifstream file(png, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace pigmenta::levels
