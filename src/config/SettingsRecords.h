#pragma once
// The settings records, filled from the five settings files at start-up and read-only
// afterwards. Field names are the files' member names, exactly as spelled (including
// `TouchSensetivity`). Absent members keep these construction defaults. Some fields share
// their record type's name (as the files spell them), so those types are written qualified.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SharedTypes.h"

namespace pigmenta {

struct BaseSettings {
  std::string Name;  // a label; the game does not read it
};

struct CatapultSettingsInfo {
  float MaxSpeed = 0;
  float TouchSensetivity = 0;
  float ShootHalfRange = 0;
};

struct TapticSettingsInfo {
  bool TapticOn = false;
  int32_t TapticLength = 0;  // kept in the file format; not read
  int32_t TapticAmp = 0;
};

struct HealthSettingsInfo {
  int32_t Max = 0;               // the refill fills up to this
  int32_t TimeToRestoreSec = 0;  // seconds per refill step
  int32_t NumToRestore = 0;      // health added per step
  Resource Cost;                 // gem price of one health
};

struct RocketSettings {
  Resource Cost;
  bool GetForAd = false;
};

struct UIColorScheme {
  enum class PanelType : int32_t { POP_UP = 0, SMALL = 1, FULL = 2, Length = 3 };
  std::vector<UIBackMaterialParams> PanelBackMaterialParams;  // indexed by PanelType
  std::string CameraGradientTopColor;
  std::string CameraGradientBottomColor;
  std::string DefaultLevelBGColor;
  std::string BasicUIColor;
};

struct SubsSettings {
  int32_t NumEverydayGems = 0;     // the daily gift; none when 0 or less
  std::vector<StrInt> ShellsList;  // shells offered at the start of each level
};

struct GeneralSettings : BaseSettings {
  int32_t NumLevelsInSeriesForGems = 0;
  int32_t NumGemsForLevelSeries = 0;
  int32_t NumHealthAtStart = 0;
  int32_t NumGemsAtStart = 0;
  float ShellLifetime = 0;          // seconds
  float AddShellsPriceCoeff = 0;    // 1.2 only when the whole record is absent
  CatapultSettingsInfo CatapultSettings;
  TapticSettingsInfo TapticSettings;
  HealthSettingsInfo HealthSettings;
  ::pigmenta::RocketSettings RocketSettings;
  ::pigmenta::UIColorScheme UIColorScheme;
  std::vector<StrInt> AddShellsList;
  std::vector<StrInt> ReplayLevelShellsList;
  uint16_t LevelRateUsShowFirstTime = 0;
  std::string BlinkColor;
  float BlinkFrequency = 0;  // seconds between blinks
  bool CanSwitchShells = false;
  int32_t GemsForAd = 0;     // 15 is used when 0 or less
  std::string PrivacyPolicyUrl;  // the publisher's privacy policy page; opened only when https
  ::pigmenta::SubsSettings SubsSettings;
};

struct ShellInfo {
  std::string UID;          // "Shell_Rocket"
  std::vector<float> Vals;  // tuning values by position
};

struct ShellSettings : BaseSettings {
  std::vector<ShellInfo> Entries;
};

struct ShopEntryInfo {
  std::string UID;
  std::string SKU;  // "ads": paid with a rewarded video
  std::vector<Resource> Reward;
};

struct ShopSettings : BaseSettings {
  std::vector<ShopEntryInfo> Entries;
  /// The first entry whose SKU equals `sku` exactly; nullptr for an empty key or none.
  const ShopEntryInfo* GetBySKU(const std::string& sku) const;
};

struct AchievementLevelInfo {
  std::optional<IntInt> Goal;
  float AdditionalCoef = 0;
  std::vector<Resource> PossibleReward;
  /// A level counts only with a goal and at least one reward.
  bool IsValid() const { return Goal.has_value() && !PossibleReward.empty(); }
};

struct AchievementInfo {
  std::string UID;
  std::vector<AchievementLevelInfo> Levels;
};

struct AchievementSettings : BaseSettings {
  int32_t DailyCount = 0;
  std::vector<AchievementInfo> Permanent;
  std::vector<AchievementInfo> Daily;
};

struct DailyBonusSettings : BaseSettings {
  int32_t DisplayDays = 0;
  std::vector<Resource> Entries;
  uint16_t LevelDailyBonusShowFirstTime = 0;
};

}  // namespace pigmenta
