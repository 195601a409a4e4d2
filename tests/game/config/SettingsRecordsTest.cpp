// The settings records read from the files' JSON through their reflection: nested records,
// lists, enums by number or name, optional members, the files' own spellings, and members
// the game does not read.

#include <gtest/gtest.h>

#include "config/SettingsRecords.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

TEST(SettingsRecords, GeneralSettingsReadEveryNestedRecord) {
  // Mixes the cases one file may hold: nested records, lists of records, an enum given by name, an
  // amount without I2, colours with and without '#', and at the end members GeneralSettings does
  // not read.
  const Json file = Json::parse(R"({
    "Name": "General", "NumLevelsInSeriesForGems": 5, "ShellLifetime": 7.5, "AddShellsPriceCoeff": 1.5,
    "CatapultSettings": {"MaxSpeed": 30, "TouchSensetivity": 0.25, "ShootHalfRange": 60},
    "TapticSettings": {"TapticOn": true, "TapticLength": 20, "TapticAmp": 3},
    "HealthSettings": {"Max": 5, "TimeToRestoreSec": 1200, "NumToRestore": 1, "Cost": {"Type": "GEMS", "Amount": {"I1": 30}}},
    "UIColorScheme": {"PanelBackMaterialParams": [{"ColorTop": "#112233", "ColorBottom": "445566", "IsRadial": true}],
                      "CameraGradientTopColor": "#FFFFFF"},
    "AddShellsList": [{"S": "Shell_Bomb", "I": 3}, {"S": "Shell_Fan", "I": 2}],
    "LevelRateUsShowFirstTime": 65535, "GemsForAd": 20,
    "SubsSettings": {"NumEverydayGems": 10, "ShellsList": [{"S": "Shell_Rocket", "I": 1}]},
    "WireframeColor": "#000000", "NextLevelShellsList": [], "TutorPolyArts": ["a"]
  })");
  // Has to exist before the read, or warnings logged during it would be missed.
  LogCapture capture;
  GeneralSettings settings;
  ASSERT_TRUE(FromJson(file, settings, "GeneralSettingsJSON"));
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();  // unread members are no error

  EXPECT_EQ(settings.Name, "General");
  EXPECT_EQ(settings.NumLevelsInSeriesForGems, 5);
  EXPECT_FLOAT_EQ(settings.ShellLifetime, 7.5f);
  EXPECT_FLOAT_EQ(settings.CatapultSettings.TouchSensetivity, 0.25f);
  // Fatal, because the next line reaches through the optional.
  ASSERT_TRUE(settings.TapticSettings.has_value());
  EXPECT_TRUE(settings.TapticSettings->TapticOn);
  EXPECT_EQ(settings.HealthSettings.TimeToRestoreSec, 1200);
  EXPECT_EQ(settings.HealthSettings.Cost.Type, ResType::GEMS);
  ASSERT_TRUE(settings.HealthSettings.Cost.Amount.has_value());
  EXPECT_EQ(*settings.HealthSettings.Cost.Amount, (IntInt{30, 0}));  // I2 left out: only I1 is read there
  ASSERT_EQ(settings.UIColorScheme.PanelBackMaterialParams.size(), 1u);
  // The colour stays the text from the file; no '#' is added and nothing is converted at this
  // point.
  EXPECT_EQ(settings.UIColorScheme.PanelBackMaterialParams[0].ColorBottom, "445566");
  EXPECT_TRUE(settings.UIColorScheme.PanelBackMaterialParams[0].IsRadial);
  EXPECT_EQ(settings.AddShellsList, (std::vector<StrInt>{{"Shell_Bomb", 3}, {"Shell_Fan", 2}}));
  // The largest value 16 unsigned bits can hold, so a read through a signed or narrower type would
  // show up here.
  EXPECT_EQ(settings.LevelRateUsShowFirstTime, 65535);
  EXPECT_EQ(settings.SubsSettings.ShellsList.at(0).S, "Shell_Rocket");
  EXPECT_TRUE(settings.ReplayLevelShellsList.empty());  // absent: the default
}

TEST(SettingsRecords, AbsentOptionalMembersStayNone) {
  GeneralSettings general;
  // An empty object is a successful read that leaves the defaults in place, not a failure.
  ASSERT_TRUE(FromJson(Json::object(), general));
  EXPECT_FALSE(general.TapticSettings.has_value());

  AchievementSettings achievements;
  // The first level has a goal and gives its reward type as a number. The second has no goal,
  // names the type, and omits the amount, so both forms and both absences are covered in one
  // chain.
  ASSERT_TRUE(FromJson(Json::parse(R"({"DailyCount": 2, "Permanent": [{"UID": "CompleteLevels", "Levels": [
      {"Goal": {"I1": 10, "I2": 0}, "PossibleReward": [{"Type": 0, "Amount": {"I1": 5, "I2": 10}}]},
      {"AdditionalCoef": 2.5, "PossibleReward": [{"Type": "HEALTH"}]}]}]})"),
                       achievements));
  const std::vector<AchievementLevelInfo>& levels = achievements.Permanent.at(0).Levels;
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_TRUE(levels[0].IsValid());
  EXPECT_EQ(levels[0].PossibleReward[0].Amount, (IntInt{5, 10}));
  EXPECT_FALSE(levels[1].Goal.has_value());
  EXPECT_FALSE(levels[1].IsValid());  // no goal ends the chain
  EXPECT_EQ(levels[1].PossibleReward[0].Type, ResType::HEALTH);
  EXPECT_FALSE(levels[1].PossibleReward[0].Amount.has_value());
}

TEST(SettingsRecords, EnumsReadAsNumberOrNameAndRefuseOthers) {
  struct Case {
    const char* json;
    UIColorScheme::PanelType expected;
    bool warns;
  };
  const Case cases[] = {
      {"2", UIColorScheme::PanelType::FULL, false},
      {"\"SMALL\"", UIColorScheme::PanelType::SMALL, false},
      {"\"small\"", UIColorScheme::PanelType::POP_UP, true},  // names are exact
      {"7", UIColorScheme::PanelType::POP_UP, true},
      {"1.5", UIColorScheme::PanelType::POP_UP, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture capture;
    // Preset to a value that no accepted case expects. In the refused cases POP_UP therefore means
    // the reader left the target alone, and in the others a change proves the value was read.
    UIColorScheme::PanelType kind = UIColorScheme::PanelType::POP_UP;
    ReadContext context("UIColorScheme");
    // Calls the enum's reader directly, so the result depends on no surrounding record.
    FieldTraits<UIColorScheme::PanelType>::Read(Json::parse(c.json), kind, context);
    EXPECT_EQ(kind, c.expected);
    EXPECT_EQ(capture.Count("[Warning]") > 0, c.warns);
  }
}

TEST(SettingsRecords, MemberOfTheWrongKindKeepsItsDefaultWithAWarningNamingIt) {
  LogCapture capture;
  ShellSettings shells;
  // Two faults at different depths: a string in the middle of a number list, and a number where a
  // UID string belongs. The read as a whole still succeeds.
  ASSERT_TRUE(FromJson(Json::parse(R"({"Entries": [{"UID": "Shell_Bomb", "Vals": [1, "two", 3]}, {"UID": 4}]})"),
                       shells, "ShellSettingsJSON"));
  // A bad member costs only that member. Both entries stay in the list, so their positions still
  // match the file.
  ASSERT_EQ(shells.Entries.size(), 2u);
  EXPECT_TRUE(shells.Entries[0].Vals.empty());  // a half-read list never reaches the game
  EXPECT_EQ(shells.Entries[1].UID, "");
  // The path starts with the name given to FromJson and counts list positions from zero, so the
  // second number of the first entry is Entries[0].Vals[1].
  EXPECT_TRUE(capture.Contains("ShellSettingsJSON.Entries[0].Vals[1]"));
  EXPECT_TRUE(capture.Contains("ShellSettingsJSON.Entries[1].UID"));
}

TEST(SettingsRecords, ShopAndDailyBonusRecords) {
  ShopSettings shop;
  ASSERT_TRUE(FromJson(Json::parse(R"({"Entries": [{"UID": "Pack", "SKU": "gems_1", "Reward": [{"Type": 0, "Amount": {"I1": 100}}]},
                                                   {"UID": "Free", "SKU": "ads"}]})"),
                       shop));
  // Guards the dereference on the next line, as GetBySKU returns null when nothing matches.
  ASSERT_NE(shop.GetBySKU("ads"), nullptr);
  EXPECT_EQ(shop.GetBySKU("ads")->UID, "Free");
  // The match is case-sensitive, so "ADS" does not find the "ads" entry.
  EXPECT_EQ(shop.GetBySKU("ADS"), nullptr);
  EXPECT_EQ(shop.GetBySKU("gems_1")->Reward.at(0).Value(), 100);

  DailyBonusSettings bonus;
  // One list mixes both enum forms: GEMS by name, then 1, which must come out as HEALTH.
  ASSERT_TRUE(FromJson(Json::parse(R"({"DisplayDays": 7, "LevelDailyBonusShowFirstTime": 3,
                                       "Entries": [{"Type": "GEMS", "Amount": {"I1": 10}}, {"Type": 1, "Amount": {"I1": 1}}]})"),
                       bonus));
  EXPECT_EQ(bonus.DisplayDays, 7);
  EXPECT_EQ(bonus.LevelDailyBonusShowFirstTime, 3);
  ASSERT_EQ(bonus.Entries.size(), 2u);
  EXPECT_EQ(bonus.Entries[1].Type, ResType::HEALTH);
}

}  // namespace
}  // namespace pigmenta
