// The shipped settings files checked as data: each parses, carries only fields of its record
// with values of the right kind, and holds values the game can play with.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/config/ContentFiles.h"
#include "game/config/SettingsSchema.h"

namespace pigmenta {
namespace {

using nlohmann::json;

json Settings(const std::string& name) { return ReadContentJson("settings/" + name + ".json"); }

// No problems gives an empty string. Comparing the result with "" therefore makes a failing test
// print the full list of problems instead of a bare count.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// How many numbers Vals must hold for each shell identifier. The first three are speed, spin and
// damage radius throughout; Shell_PenetrationBall adds the charge interval and the charge fuse.
// The shell lists are checked against the same keys, so a new kind has to be entered here before
// any settings file may name it.
const std::map<std::string, size_t> kShellValueCounts = {
    {"Shell_Bomb", 3},   {"Shell_PenetrationBall", 5}, {"Shell_Shuriken", 3}, {"Shell_SteelBall", 3},
    {"Shell_Rocket", 3}, {"Shell_Rockets", 3},         {"Shell_Fan", 3},
};

// The achievement UIDs that are accepted. The achievement test checks both ways: a configured UID
// must stand here, and each name here must be configured.
const std::set<std::string> kCounters = {"PlayXTimes",       "CompleteXLevels", "CompleteLevelLessXMoves",
                                         "DestroyXPolygons", "PlayXDaysInRow",  "PlayXWeeksInRow"};

TEST(SettingsFiles, EachParsesAndUsesOnlyFieldsOfItsRecord) {
  // The second name picks the record the file is checked against. Both language tables share
  // LocaleData.
  const std::pair<const char*, const char*> files[] = {
      {"settings/GeneralSettingsJSON.json", "GeneralSettings"},
      {"settings/ShellSettingsJSON.json", "ShellSettings"},
      {"settings/ShopSettingsJSON.json", "ShopSettings"},
      {"settings/AchievementSettingsJSON.json", "AchievementSettings"},
      {"settings/DailyBonusSettingsJSON.json", "DailyBonusSettings"},
      {"locale/Locale_enJSON.json", "LocaleData"},
      {"locale/Locale_ruJSON.json", "LocaleData"},
  };
  for (const auto& [file, record] : files) {
    SCOPED_TRACE(file);
    const json parsed = ReadContentJson(file);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(Joined(CheckSettingsRecord(parsed, record)), "");
  }
}

// The member table above would pass anything if the walker were blind; these are the slips a
// hand-edited file really gets.
TEST(SettingsFiles, SchemaCheckReportsMisspeltMembersAndWrongKinds) {
  // Seven slips, one for each kind of mistake: a misspelt member, a string for a number, an enum
  // name in the wrong case, a fraction for an integer, a colour with three digits, an object where
  // a list belongs, and 70000 in a field that ends at 65535.
  const json bad = json::parse(R"({
    "CatapultSettings": {"TouchSensitivity": 5},
    "NumGemsAtStart": "100",
    "HealthSettings": {"Cost": {"Type": "Gems", "Amount": {"I1": 2.5}}},
    "BlinkColor": "#FFF",
    "AddShellsList": {"S": "Shell_Bomb", "I": 3},
    "LevelRateUsShowFirstTime": 70000
  })");
  const std::vector<std::string> problems = CheckSettingsRecord(bad, "GeneralSettings");
  const std::string all = Joined(problems);
  // The exact count shows that each slip is reported once and that correct neighbours, such as the
  // "S" and "I" spellings, cause no extra lines.
  EXPECT_EQ(problems.size(), 7u) << all;
  // Fragments are enough, because a report carries the full path: "Cost.Type" is found within
  // "GeneralSettings.HealthSettings.Cost.Type".
  for (const char* path : {"CatapultSettings.TouchSensitivity", "NumGemsAtStart", "Cost.Type", "Amount.I1",
                           "BlinkColor", "AddShellsList", "LevelRateUsShowFirstTime"}) {
    EXPECT_NE(all.find(path), std::string::npos) << path << "\n" << all;
  }
}

TEST(ShellSettingsFile, EverySevenKindsTunedOnceWithAllItsValues) {
  const json shells = Settings("ShellSettingsJSON");
  const json general = Settings("GeneralSettingsJSON");
  std::map<std::string, int> seen;
  for (const json& entry : shells.value("Entries", json::array())) {
    const std::string uid = entry.value("UID", "");
    SCOPED_TRACE(uid);
    ++seen[uid];
    // Fatal, because the next check looks the identifier up with at(), which throws for an unknown
    // one. The size check is fatal too, as it guards the indexing of vals.
    ASSERT_TRUE(kShellValueCounts.contains(uid)) << "not a shell identifier";
    const std::vector<float> vals = entry.value("Vals", std::vector<float>{});
    ASSERT_EQ(vals.size(), kShellValueCounts.at(uid));
    EXPECT_GT(vals[0], 0) << "speed (the rocket's curve speed)";
    EXPECT_GE(vals[1], 0) << "spin";
    EXPECT_GT(vals[2], 0) << "damage radius";
    if (uid == "Shell_PenetrationBall") {
      EXPECT_GT(vals[3], 0) << "seconds between charges";
      EXPECT_GT(vals[4], 0) << "charge fuse";
      // The ball explodes three charge intervals after entering the picture; a shorter
      // lifetime would blow it up before it has dropped its charges.
      EXPECT_LT(3 * vals[3], general.value("ShellLifetime", 0.0f));
    }
  }
  // Indexing adds a zero for a kind that never turned up, so a missing entry fails with 0 and a
  // repeated one with 2 or more.
  for (const auto& [uid, count] : kShellValueCounts) EXPECT_EQ(seen[uid], 1) << uid;
}

TEST(GeneralSettingsFile, HoldsValuesThatNeedNoFallback) {
  const json g = Settings("GeneralSettingsJSON");
  ASSERT_TRUE(g.is_object());
  const json& catapult = g["CatapultSettings"];
  // The fallback passed to value() is itself out of range, so a missing field fails just like a
  // bad one. Most range checks below rely on this.
  EXPECT_GT(catapult.value("MaxSpeed", 0.0), 0);
  EXPECT_GT(catapult.value("TouchSensetivity", 0.0), 0);
  EXPECT_GT(catapult.value("ShootHalfRange", 0.0), 0);
  EXPECT_LE(catapult.value("ShootHalfRange", 0.0), 90) << "pulls towards the bottom are refused anyway";
  EXPECT_GT(g.value("ShellLifetime", 0.0), 0);
  EXPECT_GT(g.value("GemsForAd", 0), 0);
  EXPECT_GE(g.value("AddShellsPriceCoeff", 0.0), 1) << "a continue must never make shells cheaper";
  EXPECT_GT(g.value("BlinkFrequency", 0.0), 0);
  EXPECT_GT(g.value("NumLevelsInSeriesForGems", 0), 0);
  EXPECT_GT(g.value("NumGemsForLevelSeries", 0), 0);
  EXPECT_GT(g["SubsSettings"].value("NumEverydayGems", 0), 0);

  const json& health = g["HealthSettings"];
  EXPECT_GT(health.value("Max", 0), 0);
  EXPECT_GT(health.value("TimeToRestoreSec", 0), 0) << "the refill divides by it";
  EXPECT_GT(health.value("NumToRestore", 0), 0);
  // The schema check would also take the number for this type; here the file has to spell out the
  // name.
  EXPECT_EQ(health["Cost"].value("Type", ""), "GEMS");
  EXPECT_GT(health["Cost"]["Amount"].value("I1", 0), 0);
  EXPECT_GE(g.value("NumHealthAtStart", 0), 1);
  // Together with the line above, this keeps the starting health between 1 and the configured
  // maximum.
  EXPECT_LE(g.value("NumHealthAtStart", 0), health.value("Max", 0));

  const json& scheme = g["UIColorScheme"];
  ASSERT_EQ(scheme["PanelBackMaterialParams"].size(), 3u) << "one entry per panel type";
  for (const json& panel : scheme["PanelBackMaterialParams"]) {
    EXPECT_TRUE(panel.contains("ColorTop") && panel.contains("ColorBottom")) << panel.dump();
  }
  for (const char* colour :
       {"CameraGradientTopColor", "CameraGradientBottomColor", "DefaultLevelBGColor", "BasicUIColor"}) {
    EXPECT_TRUE(scheme.contains(colour)) << colour;
  }
  EXPECT_TRUE(g.contains("BlinkColor"));
}

TEST(GeneralSettingsFile, ShellListsNameRealShellsWithPositiveCounts) {
  const json g = Settings("GeneralSettingsJSON");
  // An absent list becomes a null value, which then fails the array check under its own name in
  // the trace.
  const std::pair<const char*, json> lists[] = {
      {"AddShellsList", g.value("AddShellsList", json())},
      {"ReplayLevelShellsList", g.value("ReplayLevelShellsList", json())},
      {"SubsSettings.ShellsList", g["SubsSettings"].value("ShellsList", json())},
  };
  for (const auto& [name, list] : lists) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(list.is_array() && !list.empty());
    for (const json& shell : list) {
      EXPECT_TRUE(kShellValueCounts.contains(shell.value("S", ""))) << shell.dump();
      EXPECT_GT(shell.value("I", 0), 0) << shell.dump();
    }
  }
}

TEST(ShopSettingsFile, EveryEntryIsAVideoEntryWithAReward) {
  const json shop = Settings("ShopSettingsJSON");
  ASSERT_FALSE(shop.value("Entries", json::array()).empty());
  std::set<std::string> uids;
  for (const json& entry : shop["Entries"]) {
    SCOPED_TRACE(entry.dump());
    // insert() reports false in second when the UID is already in the set, so the later of two
    // equal entries is the one that fails. A missing UID counts as an empty one.
    EXPECT_TRUE(uids.insert(entry.value("UID", "")).second) << "duplicate UID";
    // Only "ads", exactly, is shown; anything else would sit in the file unseen.
    EXPECT_EQ(entry.value("SKU", ""), "ads");
    ASSERT_FALSE(entry.value("Reward", json::array()).empty());
    for (const json& reward : entry["Reward"]) EXPECT_GT(reward["Amount"].value("I1", 0), 0);
  }
}

TEST(DailyBonusSettingsFile, SevenDaysEachWithAReward) {
  const json bonus = Settings("DailyBonusSettingsJSON");
  ASSERT_EQ(bonus.value("Entries", json::array()).size(), 7u);
  for (const json& day : bonus["Entries"]) EXPECT_GT(day["Amount"].value("I1", 0), 0) << day.dump();
  EXPECT_GE(bonus.value("DisplayDays", 0), 1);
  // The table has seven entries, so no more than seven days can be displayed.
  EXPECT_LE(bonus.value("DisplayDays", 0), 7);
  EXPECT_GE(bonus.value("LevelDailyBonusShowFirstTime", 0), 1);
}

// A level counts only with a goal and a reward; an AdditionalCoef of 0 divides by zero.
void ExpectValidLevel(const json& level) {
  ASSERT_TRUE(level.contains("Goal")) << level.dump();
  EXPECT_GT(level["Goal"].value("I1", 0), 0);
  EXPECT_NE(level.value("AdditionalCoef", 0.0), 0.0);
  ASSERT_FALSE(level.value("PossibleReward", json::array()).empty());
  for (const json& reward : level["PossibleReward"]) EXPECT_GT(reward["Amount"].value("I1", 0), 0);
}

TEST(AchievementSettingsFile, EveryCounterConfiguredExactlyOnce) {
  const json a = Settings("AchievementSettingsJSON");
  std::map<std::string, int> seen;
  // Both lists add to the same counts on purpose: a UID used once in each comes out as 2 and is
  // caught below.
  for (const char* list : {"Permanent", "Daily"}) {
    for (const json& info : a.value(list, json::array())) ++seen[info.value("UID", "")];
  }
  // A counter feeds only the first record of its UID, so one standing in both lists would
  // leave the daily record stuck at zero.
  for (const auto& [uid, count] : seen) {
    EXPECT_TRUE(kCounters.contains(uid)) << uid << " is fed by nothing";
    EXPECT_EQ(count, 1) << uid;
  }
  // The loop above sees only UIDs that occur in the file. This one catches a counter that was left
  // out of both lists.
  for (const std::string& uid : kCounters) EXPECT_TRUE(seen.contains(uid)) << uid;
}

TEST(AchievementSettingsFile, PermanentChainsRiseThroughValidLevels) {
  const json a = Settings("AchievementSettingsJSON");
  ASSERT_FALSE(a.value("Permanent", json::array()).empty());
  for (const json& info : a["Permanent"]) {
    SCOPED_TRACE(info.value("UID", ""));
    const json levels = info.value("Levels", json::array());
    EXPECT_GE(levels.size(), 3u);
    EXPECT_LE(levels.size(), 5u);
    // Starting at 0 means the first goal has to be positive. Goals 5, 10, 25 pass; 5, 10, 10 fails
    // at the third level.
    int previousGoal = 0;
    for (const json& level : levels) {
      ExpectValidLevel(level);
      // Counts carry over from level to level, so a goal not above the last is met at once.
      EXPECT_GT(level["Goal"].value("I1", 0), previousGoal);
      previousGoal = level["Goal"].value("I1", 0);
    }
  }
}

TEST(AchievementSettingsFile, DailyPoolDrawsGoalsFromRangesAndScalesRewards) {
  const json a = Settings("AchievementSettingsJSON");
  const json pool = a.value("Daily", json::array());
  EXPECT_GE(a.value("DailyCount", 0), 1);
  // The number of daily achievements may not exceed the number of records they are drawn from.
  EXPECT_LE(a.value("DailyCount", 0), static_cast<int>(pool.size()));
  for (const json& info : pool) {
    const std::string uid = info.value("UID", "");
    SCOPED_TRACE(uid);
    ASSERT_FALSE(info.value("Levels", json::array()).empty());
    // For the daily pool only the first level is examined; further levels in a record would go
    // unchecked here.
    const json& level = info["Levels"][0];
    ExpectValidLevel(level);
    const int low = level["Goal"].value("I1", 0);
    const int high = level["Goal"].value("I2", 0);
    // Fatal, so an empty or reversed range stops the test before the loop over goals, which would
    // otherwise run zero times and prove nothing.
    ASSERT_GT(high, low) << "the reward formula divides by the range";
    for (const json& reward : level["PossibleReward"]) {
      // A reward range may be a single point, unlike the goal range: I2 equal to I1 is accepted.
      EXPECT_GE(reward["Amount"].value("I2", 0), reward["Amount"].value("I1", 0)) << reward.dump();
    }
    if (uid != "CompleteLevelLessXMoves") continue;
    // The shot limit is goal / AdditionalCoef rounded half to even (nearbyint under the
    // default rounding mode); a solve counts with fewer shots than that, so below 2 no solve
    // could ever count.
    const double coef = level.value("AdditionalCoef", 0.0);
    // The upper end is left out: a range of 4 to 8 tries the goals 4, 5, 6 and 7.
    for (int goal = low; goal < high; ++goal) {
      // With a coefficient of 2, goal 5 gives 2.5 and rounds to 2, while goal 7 gives 3.5 and
      // rounds to 4. Goal 2 would give 1 and fail the lower bound.
      const double limit = std::nearbyint(goal / coef);
      EXPECT_GE(limit, 2) << "goal " << goal;
      EXPECT_LE(limit, 15) << "goal " << goal << ": hardly a challenge";
    }
  }
}

}  // namespace
}  // namespace pigmenta
