#pragma once
// Where the content tests find the sources and the "general" bundle's staging folder that the
// build fills (cmake/Assets.cmake).

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace pigmenta::content {

inline std::string SourcePath(const std::string& relative) { return std::string(PIGMENTA_SOURCE_DIR) + "/" + relative; }

inline std::string BundlePath(const std::string& relative) {
  return std::string(PIGMENTA_BINARY_DIR) + "/bundles/general/" + relative;
}

/// The parsed file, or a discarded value when it is missing or does not parse.
inline nlohmann::json ReadJson(const std::string& path) {
  std::ifstream file(path);
  if (!file) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
}

}  // namespace pigmenta::content
