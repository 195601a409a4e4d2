#pragma once
// SaveSettings: the save store's built-in keys. They are settings, not constants, so a
// release can change them without a code change: the optional built-in text resource
// "SaveSettingsJSON" ({"ProfileKeySuffix": "...", "InstallKeyName": "..."}) overrides the
// defaults below member by member. Their values are never written to the log.

#include <string>
#include <string_view>

namespace pigmenta {

struct SaveSettings {
  static constexpr std::string_view kResourceName = "SaveSettingsJSON";

  /// Appended to the per-install identifier to make the profile key (11 characters with
  /// the 36-character identifier give the 47-character key).
  std::string ProfileKeySuffix = "k7#Qv2!mZp9";
  /// The preferences key of the per-install identifier.
  std::string InstallKeyName = "PG_INSTID";

  /// The defaults overridden by the members of the JSON object in `text`. A member that is
  /// not a non-empty string, or text that is not a JSON object, logs a warning naming the
  /// member (never its value) and keeps the default. Empty text gives the defaults silently.
  static SaveSettings FromText(std::string_view text);
  /// FromText of the built-in resource; the defaults when there is none.
  static SaveSettings Load();
};

}  // namespace pigmenta
