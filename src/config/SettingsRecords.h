#pragma once
// The settings records, filled from the five settings files at start-up and read-only
// afterwards. Field names are the files' member names, exactly as spelled (including
// `TouchSensetivity`). Absent members keep these construction defaults. Some fields share
// their record type's name (as the files spell them), so those types are written qualified.
// Each record is reflected after its declaration; the settings loader (SettingsFile.h)
// reads the files through that description alone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/reflect/Reflect.h"

namespace pigmenta {

struct BaseSettings {
  std::string Name;  // a label; the game does not read it
};
PG_REFLECT(BaseSettings, PG_FIELD(Name))

struct CatapultSettingsInfo {
  float MaxSpeed = 0;
  float TouchSensetivity = 0;
  float ShootHalfRange = 0;
};
PG_REFLECT(CatapultSettingsInfo, PG_FIELD(MaxSpeed), PG_FIELD(TouchSensetivity), PG_FIELD(ShootHalfRange))

struct TapticSettingsInfo {
  bool TapticOn = false;
  int32_t TapticLength = 0;  // kept in the file format; not read
  int32_t TapticAmp = 0;
};
PG_REFLECT(TapticSettingsInfo, PG_FIELD(TapticOn), PG_FIELD(TapticLength), PG_FIELD(TapticAmp))

struct HealthSettingsInfo {
  int32_t Max = 0;               // the refill fills up to this
  int32_t TimeToRestoreSec = 0;  // seconds per refill step
  int32_t NumToRestore = 0;      // health added per step
  Resource Cost;                 // gem price of one health
};
PG_REFLECT(HealthSettingsInfo, PG_FIELD(Max), PG_FIELD(TimeToRestoreSec), PG_FIELD(NumToRestore), PG_FIELD(Cost))

struct RocketSettings {
  Resource Cost;
  bool GetForAd = false;
};
PG_REFLECT(RocketSettings, PG_FIELD(Cost), PG_FIELD(GetForAd))

struct UIColorScheme {
  enum class PanelType : int32_t { POP_UP = 0, SMALL = 1, FULL = 2, Length = 3 };
  std::vector<UIBackMaterialParams> PanelBackMaterialParams;  // indexed by PanelType
  std::string CameraGradientTopColor;
  std::string CameraGradientBottomColor;
  std::string DefaultLevelBGColor;
  std::string BasicUIColor;
};
PG_ENUM(UIColorScheme::PanelType, POP_UP, SMALL, FULL, Length)
PG_REFLECT(UIColorScheme, PG_FIELD(PanelBackMaterialParams), PG_FIELD(CameraGradientTopColor),
           PG_FIELD(CameraGradientBottomColor), PG_FIELD(DefaultLevelBGColor), PG_FIELD(BasicUIColor))

struct SubsSettings {
  int32_t NumEverydayGems = 0;     // the daily gift; none when 0 or less
  std::vector<StrInt> ShellsList;  // shells offered at the start of each level
};
PG_REFLECT(SubsSettings, PG_FIELD(NumEverydayGems), PG_FIELD(ShellsList))

struct GeneralSettings : BaseSettings {
  int32_t NumLevelsInSeriesForGems = 0;
  int32_t NumGemsForLevelSeries = 0;
  int32_t NumHealthAtStart = 0;
  int32_t NumGemsAtStart = 0;
  float ShellLifetime = 0;          // seconds
  float AddShellsPriceCoeff = 0;    // 1.2 only when the whole record is absent
  CatapultSettingsInfo CatapultSettings;
  // None when the file leaves it out: vibration then defaults to on.
  std::optional<TapticSettingsInfo> TapticSettings;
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
  std::string StorePageUrl;      // the game's page in the app store; opened only when https
  std::string ConnectivityCheckUrl;  // the page the connectivity check asks (https; status only)
  // Keys of the rewarded-video network and the two analytics services, as their accounts
  // issue them; handed to the services at start-up and never logged or dumped.
  std::string AdNetworkKey;
  std::string AttributionDevKey;
  std::string MetricsApiKey;
  ::pigmenta::SubsSettings SubsSettings;
};
PG_REFLECT(GeneralSettings, PG_BASE(BaseSettings), PG_FIELD(NumLevelsInSeriesForGems), PG_FIELD(NumGemsForLevelSeries),
           PG_FIELD(NumHealthAtStart), PG_FIELD(NumGemsAtStart), PG_FIELD(ShellLifetime), PG_FIELD(AddShellsPriceCoeff),
           PG_FIELD(CatapultSettings), PG_FIELD(TapticSettings), PG_FIELD(HealthSettings), PG_FIELD(RocketSettings),
           PG_FIELD(UIColorScheme), PG_FIELD(AddShellsList), PG_FIELD(ReplayLevelShellsList),
           PG_FIELD(LevelRateUsShowFirstTime), PG_FIELD(BlinkColor), PG_FIELD(BlinkFrequency), PG_FIELD(CanSwitchShells),
           PG_FIELD(GemsForAd), PG_FIELD(PrivacyPolicyUrl), PG_FIELD(StorePageUrl),
           PG_FIELD(ConnectivityCheckUrl), PG_FIELD(AdNetworkKey), PG_FIELD(AttributionDevKey), PG_FIELD(MetricsApiKey),
           PG_FIELD(SubsSettings))

struct ShellInfo {
  std::string UID;          // "Shell_Rocket"
  std::vector<float> Vals;  // tuning values by position
};
PG_REFLECT(ShellInfo, PG_FIELD(UID), PG_FIELD(Vals))

struct ShellSettings : BaseSettings {
  std::vector<ShellInfo> Entries;
};
PG_REFLECT(ShellSettings, PG_BASE(BaseSettings), PG_FIELD(Entries))

struct ShopEntryInfo {
  std::string UID;
  std::string SKU;  // "ads": paid with a rewarded video
  std::vector<Resource> Reward;
};
PG_REFLECT(ShopEntryInfo, PG_FIELD(UID), PG_FIELD(SKU), PG_FIELD(Reward))

struct ShopSettings : BaseSettings {
  std::vector<ShopEntryInfo> Entries;
  /// The first entry whose SKU equals `sku` exactly; nullptr for an empty key or none.
  const ShopEntryInfo* GetBySKU(const std::string& sku) const;
};
PG_REFLECT(ShopSettings, PG_BASE(BaseSettings), PG_FIELD(Entries))

struct AchievementLevelInfo {
  std::optional<IntInt> Goal;
  float AdditionalCoef = 0;
  std::vector<Resource> PossibleReward;
  /// A level counts only with a goal and at least one reward.
  bool IsValid() const { return Goal.has_value() && !PossibleReward.empty(); }
};
PG_REFLECT(AchievementLevelInfo, PG_FIELD(Goal), PG_FIELD(AdditionalCoef), PG_FIELD(PossibleReward))

struct AchievementInfo {
  std::string UID;
  std::vector<AchievementLevelInfo> Levels;
};
PG_REFLECT(AchievementInfo, PG_FIELD(UID), PG_FIELD(Levels))

struct AchievementSettings : BaseSettings {
  int32_t DailyCount = 0;
  std::vector<AchievementInfo> Permanent;
  std::vector<AchievementInfo> Daily;
};
PG_REFLECT(AchievementSettings, PG_BASE(BaseSettings), PG_FIELD(DailyCount), PG_FIELD(Permanent), PG_FIELD(Daily))

struct DailyBonusSettings : BaseSettings {
  int32_t DisplayDays = 0;
  std::vector<Resource> Entries;
  uint16_t LevelDailyBonusShowFirstTime = 0;
};
PG_REFLECT(DailyBonusSettings, PG_BASE(BaseSettings), PG_FIELD(DisplayDays), PG_FIELD(Entries),
           PG_FIELD(LevelDailyBonusShowFirstTime))

}  // namespace pigmenta
