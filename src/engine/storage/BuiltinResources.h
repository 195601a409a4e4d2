#pragma once
// Built-in text resources: files from content/ compiled into the executable by
// pigmenta_embed_resources (cmake/EmbedResources.cmake), looked up by exact name
// ("GeneralSettingsJSON", "Locale_enJSON"). The bytes live in the program's read-only data
// for its whole run, so the views handed out never dangle. Names are registered before
// main() runs; Find and Names may be called at any time after that.

#include <optional>
#include <string_view>
#include <vector>

namespace pigmenta {

/// One generated table entry: the resource's name and its exact bytes (which are followed in
/// memory by a null byte that is not part of them, so a text can also be read as a C string).
struct BuiltinResource {
  const char* name;
  std::string_view bytes;
};

/// Registers a generated table (terminated by a null name) at static-initialisation time.
/// Only generated sources make these. A name registered twice keeps one copy, with a warning.
class BuiltinResourceRegistrar {
 public:
  explicit BuiltinResourceRegistrar(const BuiltinResource* table);
};

namespace BuiltinResources {
/// The resource's bytes, or nothing when no resource has that exact name.
std::optional<std::string_view> Find(std::string_view name);
/// Every registered name, sorted.
std::vector<std::string_view> Names();
}  // namespace BuiltinResources

}  // namespace pigmenta
