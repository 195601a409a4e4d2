#pragma once
// Asset names and kinds. A name is looked up exactly, and never reaches the file system
// unchecked: only letters, digits, space, '_', '.' and '-' are allowed, with no "..", no
// leading dot and no separators, so a name can never leave its bundle's folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pigmenta {

/// The kinds of asset a bundle holds, each in its own folder with a fixed file ending.
enum class AssetKind { Template, Mesh, Sprite, Sound, Font };

/// "template", "mesh", ... for log lines.
std::string_view AssetKindName(AssetKind kind);

/// True when the name may be used as an asset or bundle name (1 to 128 allowed characters).
bool IsSafeAssetName(std::string_view name);

/// The paths inside a bundle where an asset of that kind and name may be, in lookup order:
/// "templates/<name>.cbor" then "templates/<name>.json"; "meshes/<name>.mesh.cbor";
/// "sprites/<name>.png"; "sounds/<name>.wav" then "sounds/<name>.ogg"; "fonts/<name>.ttf". The
/// name must be safe.
std::vector<std::string> AssetPaths(AssetKind kind, std::string_view name);

/// The folder of a kind inside a bundle ("templates", "meshes", ...).
std::string_view AssetFolder(AssetKind kind);

/// Where a kind's folder keeps the manifest listing its files: "<folder>/<folder>.json"
/// ("sounds/sounds.json"). The build writes it beside the assets it describes.
std::string ManifestPath(AssetKind kind);

/// The asset name of a file in a kind's folder ("Apple_level.cbor" -> "Apple_level"), or
/// nothing when the file does not have that kind's ending.
std::optional<std::string> AssetNameFromFile(AssetKind kind, std::string_view fileName);

}  // namespace pigmenta
