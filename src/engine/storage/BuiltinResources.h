#pragma once
// Built-in text resources: files from content/ compiled into the executable by
// pigmenta_embed_resources (cmake/EmbedResources.cmake), looked up by exact name
// ("GeneralSettingsJSON", "Locale_enJSON").

#include <optional>
#include <string_view>
#include <vector>

namespace pigmenta {

struct BuiltinResource {
  const char* name;
  std::string_view bytes;
};

/// Registers a generated table (terminated by a null name) at static-initialisation time.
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
