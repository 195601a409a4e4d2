/*
 * Maps asset kinds and names to paths inside a bundle, and file names back to asset names. Endings
 * and AssetFolder hold the per-kind tables that the other functions build on, so a new kind needs
 * a case in both, and in AssetKindName. IsSafeAssetName guards both directions: an unsafe name
 * yields no path, and an unsafe file stem yields no name.
 */
#include "engine/content/AssetName.h"

#include <algorithm>
#include <array>

namespace pigmenta {
namespace {

constexpr size_t kMaxNameLength = 128;

// The order matters: AssetPaths keeps it, and a lookup takes the first file that exists, so a
// template's ".cbor" wins over its ".json".
std::vector<std::string_view> Endings(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template: return {".cbor", ".json"};
    case AssetKind::Mesh: return {".mesh.cbor"};
    case AssetKind::Sprite: return {".png"};
    case AssetKind::Sound: return {".wav", ".ogg"};
    case AssetKind::Font: return {".ttf"};
  }
  return {};
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template: return "template";
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Sound: return "sound";
    case AssetKind::Font: return "font";
  }
  return "asset";
}

std::string_view AssetFolder(AssetKind kind) {
  switch (kind) {
    case AssetKind::Template: return "templates";
    case AssetKind::Mesh: return "meshes";
    case AssetKind::Sprite: return "sprites";
    case AssetKind::Sound: return "sounds";
    case AssetKind::Font: return "fonts";
  }
  return "";
}

std::string ManifestPath(AssetKind kind) {
  const std::string folder(AssetFolder(kind));
  return folder + "/" + folder + ".json";
}

bool IsSafeAssetName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Plain ASCII ranges keep the answer independent of the locale and refuse slashes, backslashes,
  // colons and non-ASCII bytes. Single dots inside a name pass, so "a.b" is allowed and "a..b" is
  // not.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ' || c == '.' || c == '-';
  });
}

std::vector<std::string> AssetPaths(AssetKind kind, std::string_view name) {
  std::vector<std::string> paths;
  if (!IsSafeAssetName(name)) return paths;
  const std::string folder(AssetFolder(kind));
  for (const std::string_view ending : Endings(kind)) {
    paths.push_back(folder + "/" + std::string(name) + std::string(ending));
  }
  return paths;
}

std::optional<std::string> AssetNameFromFile(AssetKind kind, std::string_view fileName) {
  for (const std::string_view ending : Endings(kind)) {
    // A file named just ".cbor" has no stem left, hence the test for equal length as well.
    // "Apple_level.cbor" has 16 characters, and dropping the 5 of the ending leaves "Apple_level".
    if (fileName.size() <= ending.size() || !fileName.ends_with(ending)) continue;
    const std::string_view stem = fileName.substr(0, fileName.size() - ending.size());
    // "x.mesh.cbor" is a mesh, not a template named "x.mesh".
    if (kind == AssetKind::Template && stem.ends_with(".mesh")) return std::nullopt;
    if (IsSafeAssetName(stem)) return std::string(stem);
  }
  return std::nullopt;
}

}  // namespace pigmenta
