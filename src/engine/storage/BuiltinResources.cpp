/*
 * Gathers embedded resource tables into one sorted map that Find and Names read. It stores views,
 * not copies, so registered names and bytes must outlive its use.
 */
#include "engine/storage/BuiltinResources.h"

#include <map>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {
// Built on first call, so registrars in other source files can run in any order during static
// initialisation.
std::map<std::string_view, std::string_view, std::less<>>& Table() {
  static std::map<std::string_view, std::string_view, std::less<>> table;
  return table;
}
}  // namespace

BuiltinResourceRegistrar::BuiltinResourceRegistrar(const BuiltinResource* table) {
  for (const BuiltinResource* entry = table; entry->name; ++entry) {
    // An existing entry is left alone, so the first registration wins.
    if (!Table().emplace(entry->name, entry->bytes).second) {
      LogWarning("built-in resource \"{0}\" is compiled in twice; one copy is used", entry->name);
    }
  }
}

namespace BuiltinResources {

std::optional<std::string_view> Find(std::string_view name) {
  const auto& table = Table();
  const auto it = table.find(name);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string_view> Names() {
  std::vector<std::string_view> names;
  for (const auto& [name, bytes] : Table()) names.push_back(name);
  return names;
}

}  // namespace BuiltinResources
}  // namespace pigmenta
