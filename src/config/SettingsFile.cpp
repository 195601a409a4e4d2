/*
 * Supplies settings text from the built-in resources and sorts a settings text into blank, null,
 * object or malformed. ParseSettingsText reports through `kind` and the log, so a caller can tell
 * a record that is absent from one that is broken.
 */
#include "config/SettingsFile.h"

#include <algorithm>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/storage/BuiltinResources.h"

namespace pigmenta {

TextSource BuiltinTextSource() {
  return [](std::string_view name) -> std::optional<std::string> {
    const std::optional<std::string_view> bytes = BuiltinResources::Find(name);
    if (!bytes) return std::nullopt;
    // Copied, so the caller owns its text.
    return std::string(*bytes);
  };
}

namespace detail {
namespace {

// True for empty text as well.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

void LogNoRecord(std::string_view name, std::string_view text) {
  LogError("Unable to initializae CONFGI: {0} {1}", name, text);
}

ParsedSettings ParseSettingsText(std::string_view name, std::string_view text) {
  ParsedSettings parsed;
  // Blank text leaves the result as constructed and logs nothing; the parser would reject it as
  // invalid JSON.
  if (IsBlank(text)) return parsed;
  std::string failure;
  std::optional<Json> document = ReadJson(text, JsonLimits::Document(), failure);
  if (!document) {
    LogNoRecord(name, text);
    LogError("{0} is not valid JSON: {1}", name, failure);
    parsed.kind = ParsedSettings::Kind::Malformed;
    return parsed;
  }
  parsed.object = std::move(*document);
  if (parsed.object.is_null()) {
    parsed.kind = ParsedSettings::Kind::Null;
  } else if (parsed.object.is_object()) {
    parsed.kind = ParsedSettings::Kind::Object;
  } else {
    LogNoRecord(name, text);
    LogError("{0} does not fit its record: expected a JSON object, got {1}", name, parsed.object.type_name());
    parsed.kind = ParsedSettings::Kind::Malformed;
    // Drops the parsed array, number or string, so a Malformed result carries no value.
    parsed.object = Json();
  }
  return parsed;
}

}  // namespace detail
}  // namespace pigmenta
