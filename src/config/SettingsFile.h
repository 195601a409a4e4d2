#pragma once
// Reading one settings file (or language table) into its record, through the record's
// reflection. The texts are built-in text resources by default; a TextSource lets tests and
// tools hand in their own.
//
// The rules, for a record held as std::optional<T> (none = no record):
//  - a missing resource counts as empty text; empty (or blank) text keeps what the record
//    held, such as the scene's own record;
//  - the JSON literal null makes it none;
//  - a JSON object becomes a fresh record: absent members keep the construction defaults,
//    unknown members are ignored, members of the wrong kind log a "[Warning] <file>.<field>"
//    line and keep their default;
//  - text that is not JSON, or JSON that is not an object, is malformed: the record keeps
//    what it held, and the loader reports it so start-up can stop with a clear message
//    instead of going on half-configured;
//  - a record that is none afterwards logs "Unable to initializae CONFGI: <name> <text>"
//    (that spelling is what log searches look for).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"

namespace pigmenta {

/// The text of the resource called `name`; nothing when there is no such resource.
using TextSource = std::function<std::optional<std::string>(std::string_view name)>;

/// Reads the built-in text resources (BuiltinResources::Find).
TextSource BuiltinTextSource();

/// How reading one file went.
enum class SettingsFileStatus {
  Loaded,     ///< the record holds a value afterwards (read now, or kept from before)
  NoRecord,   ///< the record is none afterwards; the error line was logged
  Malformed,  ///< the text did not parse or is no JSON object; logged; the record is unchanged
};

namespace detail {

/// What a settings text holds, once parsed.
struct ParsedSettings {
  enum class Kind { Empty, Null, Object, Malformed } kind = Kind::Empty;
  Json object;  // the parsed object when kind is Object
};

/// Parses `text`; a malformed one logs its error lines naming `name`.
ParsedSettings ParseSettingsText(std::string_view name, std::string_view text);
/// Logs "Unable to initializae CONFGI: <name> <text>".
void LogNoRecord(std::string_view name, std::string_view text);

}  // namespace detail

/// Reads `text` (the content of the file `name`) into `record` by the rules above.
template <Reflected T>
SettingsFileStatus LoadSettingsText(std::optional<T>& record, std::string_view name, std::string_view text) {
  const detail::ParsedSettings parsed = detail::ParseSettingsText(name, text);
  switch (parsed.kind) {
    case detail::ParsedSettings::Kind::Malformed:
      return SettingsFileStatus::Malformed;
    case detail::ParsedSettings::Kind::Null:
      record.reset();
      break;
    case detail::ParsedSettings::Kind::Object: {
      T fresh{};
      FromJson(parsed.object, fresh, name);
      record = std::move(fresh);
      break;
    }
    case detail::ParsedSettings::Kind::Empty:
      break;
  }
  if (!record) {
    detail::LogNoRecord(name, text);
    return SettingsFileStatus::NoRecord;
  }
  return SettingsFileStatus::Loaded;
}

/// Reads the resource `name` from `source` into `record` by the rules above.
template <Reflected T>
SettingsFileStatus LoadSettingsFile(std::optional<T>& record, std::string_view name, const TextSource& source) {
  const std::optional<std::string> text = source ? source(name) : std::nullopt;
  return LoadSettingsText(record, name, text ? std::string_view(*text) : std::string_view());
}

}  // namespace pigmenta
