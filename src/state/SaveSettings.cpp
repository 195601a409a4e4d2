/*
 * Builds the save keys from the struct's defaults, overridden by a JSON object. Load passes the
 * built-in resource's text to FromText, which has ReadKey treat each member separately, so one bad
 * member does not discard the other. A missing resource becomes empty text and gives the defaults
 * without a warning.
 */
#include "state/SaveSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/storage/BuiltinResources.h"

namespace pigmenta {
namespace {

// Read by hand rather than through the reflection reader: its warnings quote the bad value,
// and these values are keys.
void ReadKey(const nlohmann::json& object, std::string_view member, std::string& out) {
  const auto found = object.find(member);
  if (found == object.end()) return;
  // Gives null rather than throwing for a value of another type, so the number 5 is refused just
  // like "".
  const std::string* text = found->get_ptr<const std::string*>();
  if (!text || text->empty()) {
    LogWarning("{0}.{1} is not a non-empty string; the default is kept", SaveSettings::kResourceName, member);
    return;
  }
  out = *text;
}

}  // namespace

SaveSettings SaveSettings::FromText(std::string_view text) {
  SaveSettings settings;
  if (text.empty()) return settings;
  std::string failure;
  // A failed read becomes a discarded value, which is not an object and so meets the same warning
  // as a JSON array.
  const nlohmann::json object =
      ReadJson(text, JsonLimits::Record(), failure).value_or(nlohmann::json::value_t::discarded);
  if (!object.is_object()) {
    LogWarning("{0} is not a JSON object; the default save keys are used", kResourceName);
    return settings;
  }
  ReadKey(object, "ProfileKeySuffix", settings.ProfileKeySuffix);
  ReadKey(object, "InstallKeyName", settings.InstallKeyName);
  return settings;
}

SaveSettings SaveSettings::Load() {
  const std::optional<std::string_view> text = BuiltinResources::Find(kResourceName);
  return FromText(text.value_or(std::string_view{}));
}

}  // namespace pigmenta
