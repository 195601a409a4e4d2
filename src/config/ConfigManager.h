#pragma once
// ConfigManager: the game's settings and level list, a component on the game root. At
// start-up InitializeCoroutine reads the five settings files into the records below and
// applies the player's vibration choice; from then on the records are read-only and the
// lookups answer from them, each with a documented fallback when its record is absent.
//
// The records set on the component (by its template) are the fallback for a settings file
// that is missing or empty. A file that does not parse is a failure the caller must act on:
// the routine still ends (start-up never hangs), and LoadFailures() names the files, so the
// game can tell the player instead of running half-configured.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/SettingsFile.h"
#include "config/SettingsRecords.h"
#include "engine/core/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class ConfigManager final : public Component {
  PG_COMPONENT(ConfigManager)
 public:
  /// The settings files' resource names, in the order InitializeCoroutine reads them.
  static constexpr std::string_view kDailyBonusFile = "DailyBonusSettingsJSON";
  static constexpr std::string_view kGeneralFile = "GeneralSettingsJSON";
  static constexpr std::string_view kShopFile = "ShopSettingsJSON";
  static constexpr std::string_view kShellFile = "ShellSettingsJSON";
  static constexpr std::string_view kAchievementFile = "AchievementSettingsJSON";
  /// The built-in play order (a JSON array of level identifiers) used when AllLevels is empty.
  static constexpr std::string_view kLevelOrderResource = "LevelOrderJSON";
  /// Preference holding the player's vibration choice: 0 never switched, 1 off, 2 on.
  static constexpr std::string_view kVibrationKey = "VIBRATION";
  static constexpr int64_t kVibrationOff = 1;
  static constexpr int64_t kVibrationOn = 2;

  std::optional<::pigmenta::DailyBonusSettings> DailyBonusSettings;
  std::optional<::pigmenta::GeneralSettings> GeneralSettings;
  /// Level identifiers in play order: position i holds level number i + 1.
  std::vector<std::string> AllLevels;
  std::optional<::pigmenta::ShopSettings> ShopSettings;
  std::optional<::pigmenta::ShellSettings> ShellSettings;
  std::optional<::pigmenta::AchievementSettings> AchievementSettings;

  /// Fills an empty AllLevels from the built-in play order.
  void Awake() override;

  /// Start-up: reads the five files in order (a failure of one does not stop the others),
  /// waits one frame, then applies the vibration setting. The game root awaits it.
  Routine InitializeCoroutine();

  /// Reads the settings file `name` into `record` (see SettingsFile.h) from this manager's
  /// text source; true when `record` holds a record afterwards. A malformed file is
  /// remembered in LoadFailures().
  template <Reflected T>
  bool InitConfig(std::optional<T>& record, std::string_view name) {
    const SettingsFileStatus status = LoadSettingsFile(record, name, source_);
    if (status == SettingsFileStatus::Malformed) loadFailures_.emplace_back(name);
    return record.has_value();
  }

  /// Switches the Haptics service on or off: the "VIBRATION" preference when the player
  /// has chosen, else the general settings' TapticOn (on when either record is absent).
  void SetupTapticValues();

  /// The level identifier of level number `levelNum` (from 1). A number outside the list
  /// gives a random configured level on every call. Empty, with an error line, when
  /// AllLevels is empty.
  std::string GetLevelByID(int levelNum);
  /// The first shell entry whose UID equals `shellUID` exactly; nullptr when none.
  const ShellInfo* GetShellInfo(std::string_view shellUID) const;
  /// Panel background colours of kind `index` (UIColorScheme::PanelType); nullptr when the
  /// index is outside the configured list.
  const UIBackMaterialParams* GetBackgroundColors(int index) const;
  /// The camera gradient's default [top, bottom]; white and white when not both are set.
  std::array<Color, 2> GetDefaultColors() const;
  /// Extra-shell price factor per continue; 1.2 without general settings (a file that
  /// leaves the member out gives 0).
  float GetAddShellsPriceCoeff() const;
  /// Gems for one rewarded video; 15 when the setting is 0 or less, or absent.
  int GetGemsForAd() const;
  /// Gems per video when the settings give none (or 0 or less).
  static constexpr int kGemsForAdFallback = 15;

  /// Where settings texts come from (the built-in resources unless replaced). Set it
  /// before InitializeCoroutine runs.
  void SetTextSource(TextSource source) { source_ = std::move(source); }
  /// True once InitializeCoroutine has ended.
  bool IsInitialized() const { return initialized_; }
  /// The settings files that did not parse during start-up, in reading order.
  const std::vector<std::string>& LoadFailures() const { return loadFailures_; }

 private:
  TextSource source_ = BuiltinTextSource();
  std::vector<std::string> loadFailures_;
  bool initialized_ = false;
};
PG_REFLECT(ConfigManager, PG_FIELD(DailyBonusSettings), PG_FIELD(GeneralSettings), PG_FIELD(AllLevels),
           PG_FIELD(ShopSettings), PG_FIELD(ShellSettings), PG_FIELD(AchievementSettings))

/// The level identifiers of a play order text (a JSON array of strings); empty, with an
/// error line naming `name`, when the text is not one.
std::vector<std::string> ParseLevelOrder(std::string_view name, std::string_view text);

}  // namespace pigmenta
