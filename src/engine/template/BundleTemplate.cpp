#include "engine/template/BundleTemplate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/content/ContentBundles.h"
#include "engine/template/Template.h"

namespace pigmenta {
namespace {

// A template document is an object: as JSON text it opens with "{" (after white space); as
// CBOR it opens with a map's initial byte (0xa0-0xbf), which is never one of those.
bool IsJsonText(const std::string& bytes) {
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string::npos && bytes[first] == '{';
}

}  // namespace

std::shared_ptr<const Template> ReadBundleTemplate(ContentBundles& bundles, std::string_view bundle,
                                                   std::string_view name) {
  const std::optional<std::string> bytes = bundles.ReadAsset(bundle, AssetKind::Template, name);  // logs when missing
  if (!bytes) return nullptr;
  return ParseBundleTemplate(std::string(name), *bytes);
}

std::shared_ptr<const Template> ParseBundleTemplate(std::string name, const std::string& bytes) {
  if (IsJsonText(bytes)) return Template::FromJsonText(std::move(name), bytes);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return Template::FromCbor(std::move(name), std::span<const uint8_t>(data, bytes.size()));
}

}  // namespace pigmenta
