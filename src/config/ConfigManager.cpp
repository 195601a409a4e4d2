/*
 * Loads the settings records and the level order, then answers lookups from them. Awake fills the
 * level list from a built-in text, while InitializeCoroutine reads each settings file into its own
 * record. The vibration choice comes after the files because it may fall back to the general
 * settings. The lookups test for an absent record or empty list first, so a call made before
 * loading gets a fallback or what the template set.
 */
#include "config/ConfigManager.h"

#include "config/ColorParser.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/BuiltinResources.h"
#include "engine/storage/Preferences.h"
#include "platform/PlatformServices.h"

namespace pigmenta {
namespace {

constexpr float kPriceCoeffWithoutSettings = 1.2f;

}  // namespace

std::vector<std::string> ParseLevelOrder(std::string_view name, std::string_view text) {
  std::vector<std::string> levels;
  std::string failure;
  // Text that cannot be read becomes a discarded value, which is not an array, so bad syntax and a
  // wrong top-level type end in the same branch.
  const Json order = ReadJson(text, JsonLimits::Document(), failure).value_or(Json::value_t::discarded);
  if (!order.is_array()) {
    LogError("{0} is not a list of level identifiers; no levels are configured", name);
    return levels;
  }
  levels.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i].is_string() && !order[i].get_ref<const std::string&>().empty()) {
      levels.push_back(order[i].get<std::string>());
    } else {
      // A bad entry leaves no gap, so later levels move up: in ["a", 5, "b"] the 5 is dropped and
      // "b" becomes level 2.
      LogError("{0}[{1}] is not a level identifier: {2}; left out", name, i, order[i].dump());
    }
  }
  return levels;
}

void ConfigManager::Awake() {
  // A list that is already filled wins over the built-in order.
  if (!AllLevels.empty()) return;
  if (const std::optional<std::string_view> text = BuiltinResources::Find(kLevelOrderResource)) {
    AllLevels = ParseLevelOrder(kLevelOrderResource, *text);
  } else {
    LogError("{0} Built-in resource {1} is missing; no levels are configured", GetGameObject().Name(),
             kLevelOrderResource);
  }
}

Routine ConfigManager::InitializeCoroutine() {
  // Both are reset first, so a second run neither looks finished while it waits nor repeats old
  // failures.
  initialized_ = false;
  loadFailures_.clear();
  InitConfig(DailyBonusSettings, kDailyBonusFile);
  InitConfig(GeneralSettings, kGeneralFile);
  InitConfig(ShopSettings, kShopFile);
  InitConfig(ShellSettings, kShellFile);
  InitConfig(AchievementSettings, kAchievementFile);
  co_await NextFrame();
  SetupTapticValues();
  initialized_ = true;
}

void ConfigManager::SetupTapticValues() {
  Haptics* haptics = GetWorld().Services().Get<Haptics>();
  if (!haptics) {
    LogWarning("{0} No haptics service; the vibration setting is not applied", GetGameObject().Name());
    return;
  }
  const Preferences* preferences = GetWorld().Services().Get<Preferences>();
  const int64_t choice = preferences ? preferences->GetInt(kVibrationKey, 0) : 0;
  if (choice == kVibrationOn || choice == kVibrationOff) {
    haptics->SetEnabled(choice == kVibrationOn);
    return;
  }
  // Never switched (any other stored value counts as that): the designers' default.
  const bool hasDefault = GeneralSettings && GeneralSettings->TapticSettings;
  // Without a default the left side is already true, so the absent record is not dereferenced.
  haptics->SetEnabled(!hasDefault || GeneralSettings->TapticSettings->TapticOn);
}

std::string ConfigManager::GetLevelByID(int levelNum) {
  if (AllLevels.empty()) {
    LogError("{0} GetLevelByID({1}): no levels are configured", GetGameObject().Name(), levelNum);
    return {};
  }
  const int count = static_cast<int>(AllLevels.size());
  // 64-bit so that the smallest int does not wrap when shifted to a position.
  const int64_t position = static_cast<int64_t>(levelNum) - 1;
  // With 3 levels, number 3 takes index 2, while 0 and 4 give positions -1 and 3 and draw a random
  // index.
  const int index = position < 0 || position >= count ? GetWorld().Rng().Range(0, count) : static_cast<int>(position);
  return AllLevels[static_cast<size_t>(index)];
}

const ShellInfo* ConfigManager::GetShellInfo(std::string_view shellUID) const {
  if (!ShellSettings) return nullptr;
  for (const ShellInfo& entry : ShellSettings->Entries) {
    // The pointer leads into the record's own list, so reading the settings again can invalidate
    // it.
    if (entry.UID == shellUID) return &entry;
  }
  return nullptr;
}

const UIBackMaterialParams* ConfigManager::GetBackgroundColors(int index) const {
  // Negative indexes must go before the casts below, which would turn them into huge unsigned
  // values.
  if (!GeneralSettings || index < 0) return nullptr;
  const std::vector<UIBackMaterialParams>& params = GeneralSettings->UIColorScheme.PanelBackMaterialParams;
  if (static_cast<size_t>(index) >= params.size()) return nullptr;
  return &params[static_cast<size_t>(index)];
}

std::array<Color, 2> ConfigManager::GetDefaultColors() const {
  if (GeneralSettings) {
    const UIColorScheme& scheme = GeneralSettings->UIColorScheme;
    // A single configured end is not paired with white: both fall back together. Text that is set
    // but is no colour turns just its own end white, through Parse.
    if (!scheme.CameraGradientTopColor.empty() && !scheme.CameraGradientBottomColor.empty()) {
      return {ColorParser::Parse(scheme.CameraGradientTopColor), ColorParser::Parse(scheme.CameraGradientBottomColor)};
    }
  }
  return {Color::White(), Color::White()};
}

float ConfigManager::GetAddShellsPriceCoeff() const {
  return GeneralSettings ? GeneralSettings->AddShellsPriceCoeff : kPriceCoeffWithoutSettings;
}

int ConfigManager::GetGemsForAd() const {
  // Zero counts as unset here, unlike in GetAddShellsPriceCoeff, which passes a stored 0 through.
  if (!GeneralSettings || GeneralSettings->GemsForAd <= 0) return kGemsForAdFallback;
  return GeneralSettings->GemsForAd;
}

}  // namespace pigmenta
