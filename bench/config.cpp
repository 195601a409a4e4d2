// What the configuration costs at start-up and per label: reading a general settings file
// of shipping size through reflection, building a language table's dictionary, and one
// translated lookup (every LocaleText pays one, with a key that needs trimming).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "config/LocaleManager.h"
#include "config/SettingsFile.h"
#include "config/SettingsRecords.h"
#include "engine/scene/World.h"

namespace {

using namespace pigmenta;

// Builds the settings text in two parts: the fixed fields come from the literal, and the two shell
// lists are appended in a loop so that their repeated entries need not be written out.
std::string GeneralSettingsText() {
  Json file = Json::parse(R"({"Name": "General", "NumLevelsInSeriesForGems": 5, "NumGemsForLevelSeries": 50,
    "NumHealthAtStart": 5, "NumGemsAtStart": 100, "ShellLifetime": 8, "AddShellsPriceCoeff": 1.2,
    "CatapultSettings": {"MaxSpeed": 30, "TouchSensetivity": 0.02, "ShootHalfRange": 70},
    "TapticSettings": {"TapticOn": true, "TapticLength": 20, "TapticAmp": 40},
    "HealthSettings": {"Max": 5, "TimeToRestoreSec": 1200, "NumToRestore": 1, "Cost": {"Type": 0, "Amount": {"I1": 30}}},
    "UIColorScheme": {"PanelBackMaterialParams": [{"ColorTop": "#6A5ACD", "ColorBottom": "#483D8B"},
      {"ColorTop": "#FF8C00", "ColorBottom": "#FF4500", "IsRadial": true}, {"ColorTop": "#20B2AA", "ColorBottom": "#008080"}],
      "CameraGradientTopColor": "#87CEEB", "CameraGradientBottomColor": "#E0FFFF", "DefaultLevelBGColor": "#FFFFFF",
      "BasicUIColor": "#FFD700"},
    "LevelRateUsShowFirstTime": 8, "BlinkColor": "#FFFFFF", "BlinkFrequency": 3, "CanSwitchShells": true, "GemsForAd": 15,
    "SubsSettings": {"NumEverydayGems": 20}})");
  // Neither list is in the literal: indexing the object by a new key creates a null value, and the
  // first push_back turns it into an array. Each list ends with five entries, the first being
  // {"S": "Shell_Bomb", "I": 3}.
  for (const char* list : {"AddShellsList", "ReplayLevelShellsList"}) {
    for (const char* shell : {"Shell_Bomb", "Shell_Fan", "Shell_Rocket", "Shell_Shuriken", "Shell_SteelBall"}) {
      file[list].push_back({{"S", shell}, {"I", 3}});
    }
  }
  // Indented output, so the loader also pays for skipping whitespace, and the byte rate counts it.
  return file.dump(2);
}

void BM_LoadGeneralSettings(benchmark::State& state) {
  const std::string text = GeneralSettingsText();
  for (auto _ : state) {
    // A fresh empty optional per iteration, so that no load starts from a record filled by the one
    // before.
    std::optional<GeneralSettings> record;
    benchmark::DoNotOptimize(LoadSettingsText(record, "GeneralSettingsJSON", text));
    benchmark::DoNotOptimize(record);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadGeneralSettings);

// Keys run from SID_TEXT_0 to SID_TEXT_(entries - 1): 300 entries end at SID_TEXT_299, so the key
// looked up in BM_LocaleGet is in the middle of the table.
LocaleData Table(int entries) {
  LocaleData table("en");
  for (int i = 0; i < entries; ++i) table.Data.emplace_back(fmt::format("SID_TEXT_{0}", i), fmt::format("Text {0}", i));
  return table;
}

void BM_InitLocaleDictionary(benchmark::State& state) {
  World world;
  LocaleManager* locale = world.CreateObject("Game")->AddComponent<LocaleManager>();
  const LocaleData table = Table(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The same component is initialised again on every iteration, so all but the first start from
    // a manager that has already been given this table.
    locale->InitLocaleDictionary(&table);
    benchmark::ClobberMemory();
  }
  // Counts table entries, not calls: one iteration adds 300 items, which makes the reported rate
  // comparable between table sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InitLocaleDictionary)->Arg(300);

void BM_LocaleGet(benchmark::State& state) {
  World world;
  LocaleManager* locale = world.CreateObject("Game")->AddComponent<LocaleManager>();
  const LocaleData table = Table(300);
  locale->InitLocaleDictionary(&table);
  // Built once outside the loop, so that constructing the string is not timed. The space on each
  // side is what makes the lookup trim.
  const std::string key = " SID_TEXT_150 ";
  for (auto _ : state) benchmark::DoNotOptimize(locale->Get(key));
}
BENCHMARK(BM_LocaleGet);

}  // namespace

BENCHMARK_MAIN();
