// ConfigManager: the start-up routine over its two frames, a file that fails, the vibration
// rule, and each lookup's edges and fallbacks.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "platform/desktop/DesktopServices.h"

namespace pigmenta {
namespace {

// Puts a ConfigManager in a world with in-memory preferences and desktop haptics, and feeds it
// settings text from a map instead of real files. A test stages a file by filling files_, and a
// name that is not in the map counts as missing.
class ConfigManagerTest : public ::testing::Test {
 protected:
  ConfigManagerTest() {
    preferences_ = &world_.Services().Add(Preferences::InMemory());
    haptics_ = &world_.Services().Add<Haptics>(std::make_unique<DesktopHaptics>());
    config_ = world_.CreateObject("Game")->AddComponent<ConfigManager>();
    // The map is searched at each request, so entries changed after construction still count.
    // Names are noted before the search, which puts missing files into asked_ as well.
    config_->SetTextSource([this](std::string_view name) -> std::optional<std::string> {
      asked_.emplace_back(name);
      const auto it = files_.find(name);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    });
  }

  // Replaces the whole map, so a test that wants one file different or gone must change it after
  // this call.
  void SetAllFiles() {
    files_ = {{"DailyBonusSettingsJSON", R"({"DisplayDays": 7})"},
              {"GeneralSettingsJSON", R"({"GemsForAd": 25})"},
              {"ShopSettingsJSON", R"({"Entries": [{"UID": "Pack", "SKU": "ads"}]})"},
              {"ShellSettingsJSON", R"({"Entries": [{"UID": "Shell_Bomb", "Vals": [1.5, 2]}]})"},
              {"AchievementSettingsJSON", R"({"DailyCount": 3})"}};
  }
  // Runs the start-up routine to its end.
  void Initialize() {
    config_->StartRoutine(config_->InitializeCoroutine());
    world_.Frame(0.02);
  }
  // The emplace throws away earlier settings first, so members left out of the text get their
  // defaults and not values from a previous call. A failed ASSERT here leaves only this helper;
  // the calling test runs on.
  void SetGeneral(const char* json) {
    config_->GeneralSettings.emplace();
    ASSERT_TRUE(FromJson(Json::parse(json), *config_->GeneralSettings));
  }

  World world_;
  Preferences* preferences_ = nullptr;
  Haptics* haptics_ = nullptr;
  ConfigManager* config_ = nullptr;
  // The transparent std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> files_;
  std::vector<std::string> asked_;
};

TEST_F(ConfigManagerTest, ReadsTheFiveFilesInOrderThenAppliesVibrationAFrameLater) {
  SetAllFiles();
  files_["GeneralSettingsJSON"] = R"({"TapticSettings": {"TapticOn": false}})";
  LogCapture capture;
  config_->StartRoutine(config_->InitializeCoroutine());
  // All five names are already there before a frame has run, so the files are read in one go ahead
  // of the routine's first wait. The order is part of the check.
  EXPECT_EQ(asked_, (std::vector<std::string>{"DailyBonusSettingsJSON", "GeneralSettingsJSON", "ShopSettingsJSON",
                                              "ShellSettingsJSON", "AchievementSettingsJSON"}));
  ASSERT_TRUE(config_->AchievementSettings.has_value());
  EXPECT_EQ(config_->AchievementSettings->DailyCount, 3);
  EXPECT_EQ(config_->DailyBonusSettings->DisplayDays, 7);
  // The general settings with TapticOn false are loaded by now, so only the postponed step can
  // still switch vibration off.
  EXPECT_TRUE(haptics_->IsEnabled());  // not yet: the vibration setting waits a frame
  EXPECT_FALSE(config_->IsInitialized());

  world_.Frame(0.02);
  EXPECT_FALSE(haptics_->IsEnabled());
  EXPECT_TRUE(config_->IsInitialized());
  EXPECT_TRUE(config_->LoadFailures().empty());
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ConfigManagerTest, AMissingFileLogsAndTheOthersStillLoad) {
  SetAllFiles();
  files_.erase("ShopSettingsJSON");
  LogCapture capture;
  Initialize();
  EXPECT_FALSE(config_->ShopSettings.has_value());
  EXPECT_TRUE(config_->ShellSettings.has_value());
  EXPECT_TRUE(config_->AchievementSettings.has_value());
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to initializae CONFGI: ShopSettingsJSON "));
  EXPECT_TRUE(config_->LoadFailures().empty());  // missing is not malformed
}

TEST_F(ConfigManagerTest, MalformedFileEndsTheRoutineAndIsReportedToTheCaller) {
  SetAllFiles();
  // The comma before the closing brace is what makes this invalid JSON.
  files_["GeneralSettingsJSON"] = R"({"GemsForAd": 25,})";
  LogCapture capture;
  Initialize();
  EXPECT_TRUE(config_->IsInitialized());  // start-up never waits forever
  EXPECT_EQ(config_->LoadFailures(), std::vector<std::string>{"GeneralSettingsJSON"});
  EXPECT_FALSE(config_->GeneralSettings.has_value());
  // This file comes last in the reading order, so its presence shows that the bad one did not stop
  // the reading.
  EXPECT_TRUE(config_->AchievementSettings.has_value());
  EXPECT_TRUE(capture.Contains("[ERROR] Unable to initializae CONFGI: GeneralSettingsJSON {\"GemsForAd\": 25,}"));
  EXPECT_TRUE(capture.Contains("GeneralSettingsJSON is not valid JSON"));
}

TEST_F(ConfigManagerTest, TheScenesRecordsAreTheFallbackForMissingOrEmptyFiles) {
  // Both records are filled before start-up, as a scene would leave them. An empty text keeps the
  // shell record, while the shop record gives way to the file that has content.
  config_->ShellSettings.emplace().Entries.push_back({"Shell_Fan", {4}});
  config_->ShopSettings.emplace().Name = "scene";
  files_ = {{"ShellSettingsJSON", ""}, {"ShopSettingsJSON", R"({"Name": "file"})"}};
  Initialize();
  ASSERT_NE(config_->GetShellInfo("Shell_Fan"), nullptr);
  EXPECT_EQ(config_->ShopSettings->Name, "file");
}

TEST_F(ConfigManagerTest, EmptyJsonObjectGivesDefaultsWithoutAnErrorLine) {
  files_ = {{"GeneralSettingsJSON", "{}"}};
  LogCapture capture;
  // Calls the loading step directly, without the start-up routine, so neither the other files nor
  // the vibration setting play a part.
  config_->InitConfig(config_->GeneralSettings, "GeneralSettingsJSON");
  ASSERT_TRUE(config_->GeneralSettings.has_value());
  EXPECT_EQ(config_->GeneralSettings->GemsForAd, 0);
  EXPECT_EQ(capture.Count("[ERROR]"), 0);
  // No text is staged under this name, so the call reports failure by returning false.
  EXPECT_FALSE(config_->InitConfig(config_->ShopSettings, "ShopSettingsJSON"));
}

TEST_F(ConfigManagerTest, VibrationFollowsThePlayersChoiceThenTheSettings) {
  struct Case {
    const char* label;
    // The stored value 1 means off and 2 means on. Anything else leaves the decision to TapticOn,
    // and vibration is on when that setting is absent.
    int64_t preference;       // -1: never stored
    const char* general;      // nullptr: no general settings
    bool enabled;
  };
  const Case cases[] = {
      {"1 is off even with TapticOn", 1, R"({"TapticSettings": {"TapticOn": true}})", false},
      {"2 is on even without it", 2, R"({"TapticSettings": {"TapticOn": false}})", true},
      {"0 follows TapticOn cleared", 0, R"({"TapticSettings": {"TapticOn": false}})", false},
      {"0 follows TapticOn set", 0, R"({"TapticSettings": {"TapticOn": true}})", true},
      {"0 without taptic settings is on", 0, "{}", true},
      {"never stored without general settings is on", -1, nullptr, true},
      {"an unknown value counts as never switched", 7, R"({"TapticSettings": {"TapticOn": false}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.preference < 0) {
      // The preferences live on from case to case, so the key has to be deleted; otherwise the 0
      // of the case before would still be stored.
      preferences_->DeleteKey("VIBRATION");
    } else {
      preferences_->SetInt("VIBRATION", c.preference);
    }
    // Without this reset, the case that has no general settings would run with those of the case
    // before it.
    config_->GeneralSettings.reset();
    if (c.general) SetGeneral(c.general);
    // Starts from the opposite of the expected state, so a call that does nothing fails in every
    // case. For the stored 7, vibration is first switched on and SetupTapticValues has to turn it
    // off.
    haptics_->SetEnabled(!c.enabled);
    config_->SetupTapticValues();
    EXPECT_EQ(haptics_->IsEnabled(), c.enabled);
  }
}

TEST_F(ConfigManagerTest, VibrationWithoutServicesDoesNotFail) {
  // With no preferences to ask, the player counts as never having chosen and TapticOn decides.
  world_.Services().Remove<Preferences>();
  SetGeneral(R"({"TapticSettings": {"TapticOn": false}})");
  config_->SetupTapticValues();
  EXPECT_FALSE(haptics_->IsEnabled());

  world_.Services().Remove<Haptics>();
  LogCapture capture;
  config_->SetupTapticValues();
  EXPECT_TRUE(capture.Contains("No haptics service"));
}

TEST_F(ConfigManagerTest, LevelByNumberInsideTheListAndRandomOutside) {
  config_->AllLevels.clear();
  // Level numbers start at 1: number 1 is the list's index 0, and 40 is index 39, the last one.
  for (int i = 1; i <= 40; ++i) config_->AllLevels.push_back("L" + std::to_string(i));
  EXPECT_EQ(config_->GetLevelByID(1), "L1");
  EXPECT_EQ(config_->GetLevelByID(40), "L40");
  // Covers the first number past each end and the limits of int. Subtracting one from the lowest
  // int would overflow, so the range must be checked before a number is turned into an index.
  for (int outside : {41, 0, -5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(outside);
    std::set<std::string> seen;
    for (int call = 0; call < 50; ++call) seen.insert(config_->GetLevelByID(outside));
    // Fifty even draws from forty names would give about 29 different ones, so asking for more
    // than five leaves wide room for chance.
    EXPECT_GT(seen.size(), 5u);  // a fresh draw each call
    for (const std::string& level : seen) {
      EXPECT_TRUE(std::find(config_->AllLevels.begin(), config_->AllLevels.end(), level) != config_->AllLevels.end());
    }
  }
}

TEST_F(ConfigManagerTest, LevelByNumberWithoutLevelsIsEmptyWithALine) {
  config_->AllLevels.clear();
  LogCapture capture;
  // An empty list has nothing to draw from, so the random fallback must not be reached here.
  EXPECT_EQ(config_->GetLevelByID(1), "");
  EXPECT_TRUE(capture.Contains("no levels are configured"));
}

TEST_F(ConfigManagerTest, AllLevelsComesFromTheBuiltInPlayOrder) {
  // Compares the list in the component with the file in the source tree, so the two must be kept
  // the same. Start-up is not run: the list is filled as soon as the component is added to an
  // active object.
  std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/levels/order.json");
  const std::vector<std::string> order = Json::parse(file).get<std::vector<std::string>>();
  // The number of levels is fixed here and in the last check below; both must change when the
  // order grows or shrinks.
  ASSERT_EQ(order.size(), 100u);
  EXPECT_EQ(config_->AllLevels, order);
  EXPECT_EQ(config_->GetLevelByID(1), order.front());
  EXPECT_EQ(config_->GetLevelByID(100), order.back());
}

TEST_F(ConfigManagerTest, AListSetOnTheComponentIsKept) {
  // On an inactive object Awake is held back, which leaves time to set the list. Awake then fills
  // in the built-in order only where no list was given.
  GameObject* object = world_.CreateObject("Other", nullptr, /*active=*/false);
  ConfigManager* other = object->AddComponent<ConfigManager>();
  other->AllLevels = {"Only"};
  object->SetActive(true);  // Awake runs now, after the fields were set, as a template does
  EXPECT_EQ(other->AllLevels, std::vector<std::string>{"Only"});
}

TEST(ConfigManagerPlayOrder, BadEntriesAreLeftOutWithALineAndNonListsGiveNone) {
  LogCapture capture;
  // The number 3 is not a string and "" names no level, so each costs one error line, and A and B
  // keep their order.
  EXPECT_EQ(ParseLevelOrder("Order", R"(["A", 3, "", "B"])"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(capture.Count("[ERROR] Order["), 2);
  // Valid JSON that is not a list and text that does not parse both end in an empty result, not in
  // an exception.
  EXPECT_TRUE(ParseLevelOrder("Order", R"({"A": 1})").empty());
  EXPECT_TRUE(ParseLevelOrder("Order", "[").empty());
}

TEST_F(ConfigManagerTest, ShellInfoMatchesTheIdentifierExactly) {
  SetAllFiles();
  Initialize();
  ASSERT_NE(config_->GetShellInfo("Shell_Bomb"), nullptr);
  // Both 1.5 and 2 have exact float values, so comparing the vectors directly is reliable.
  EXPECT_EQ(config_->GetShellInfo("Shell_Bomb")->Vals, (std::vector<float>{1.5f, 2.0f}));
  EXPECT_EQ(config_->GetShellInfo("shell_bomb"), nullptr);
  EXPECT_EQ(config_->GetShellInfo(""), nullptr);
  // Without shell settings the lookup returns null, just as it does for an unknown identifier.
  config_->ShellSettings.reset();
  EXPECT_EQ(config_->GetShellInfo("Shell_Bomb"), nullptr);
}

TEST_F(ConfigManagerTest, BackgroundColorsByIndexWithinTheConfiguredList) {
  EXPECT_EQ(config_->GetBackgroundColors(0), nullptr);  // no general settings
  SetGeneral(R"({"UIColorScheme": {"PanelBackMaterialParams": [
      {"ColorTop": "#000001"}, {"ColorTop": "#000002"}, {"ColorTop": "#000003", "IsRadial": true}]}})");
  ASSERT_NE(config_->GetBackgroundColors(2), nullptr);
  EXPECT_EQ(config_->GetBackgroundColors(2)->ColorTop, "#000003");
  // Three entries make 0 to 2 the valid indices; 3 is the first one past the end.
  EXPECT_EQ(config_->GetBackgroundColors(3), nullptr);
  EXPECT_EQ(config_->GetBackgroundColors(-1), nullptr);
}

TEST_F(ConfigManagerTest, DefaultColorsNeedBothStrings) {
  using Pair = std::array<Color, 2>;
  const Pair white{Color::White(), Color::White()};
  EXPECT_EQ(config_->GetDefaultColors(), white);
  // With only the top colour given, both results stay white; the red is not paired with a default
  // for the bottom.
  SetGeneral(R"({"UIColorScheme": {"CameraGradientTopColor": "#FF0000"}})");
  EXPECT_EQ(config_->GetDefaultColors(), white);
  SetGeneral(R"({"UIColorScheme": {"CameraGradientTopColor": "FF0000", "CameraGradientBottomColor": "#0000FF"}})");
  EXPECT_EQ(config_->GetDefaultColors(), (Pair{Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}));
}

TEST_F(ConfigManagerTest, PriceFactorAndGemsForAdFallbacks) {
  EXPECT_FLOAT_EQ(config_->GetAddShellsPriceCoeff(), 1.2f);  // no general settings at all
  EXPECT_EQ(config_->GetGemsForAd(), 15);
  SetGeneral("{}");
  // The fallback of 1.2 applies only when there are no general settings. Once they exist, a member
  // left out reads as 0 and that 0 is returned.
  EXPECT_FLOAT_EQ(config_->GetAddShellsPriceCoeff(), 0.0f);  // the member left out
  EXPECT_EQ(config_->GetGemsForAd(), 15);
  SetGeneral(R"({"AddShellsPriceCoeff": 1.5, "GemsForAd": -4})");
  EXPECT_FLOAT_EQ(config_->GetAddShellsPriceCoeff(), 1.5f);
  // Unlike the price factor, this falls back to 15 for a missing, zero or negative number; 1 is
  // the smallest value that is kept.
  EXPECT_EQ(config_->GetGemsForAd(), 15);
  SetGeneral(R"({"GemsForAd": 1})");
  EXPECT_EQ(config_->GetGemsForAd(), 1);
}

}  // namespace
}  // namespace pigmenta
