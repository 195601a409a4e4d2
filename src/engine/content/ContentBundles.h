#pragma once
// ContentBundles: the game's asset file system. Bundles are ZIP archives "<name>.bundle" in the
// shipped data folder, read through PhysFS; with the developer option they are the unpacked
// staging folders "<stagingDir>/<name>/" instead, so a rebuilt asset shows without re-zipping.
// A bundle is opened on first use (or by Load) and stays open until this object dies.
// Assets are looked up by exact name (see AssetName.h for the folder and ending of each kind).
//
// Error lines are the content lookup's own: "Unable to load bundle with name: X",
// "Unable to get asset = A from bundle = B, because the bundle is NULL",
// "Asset with name = A in bundle = B is NULL!", "bundleName or assetName is null".
//
// Main thread only. PhysFS is process-wide: keep one ContentBundles per data folder alive
// at a time (the game root's content lookup holds the one of the game).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/AssetName.h"

namespace pigmenta {

struct ContentBundlesOptions {
  /// Folder holding "<bundle>.bundle" archives.
  std::filesystem::path dataDir;
  /// When set, bundle "X" is read from the folder "<stagingDir>/X" instead of an archive.
  std::filesystem::path stagingDir;
};

class ContentBundles {
 public:
  explicit ContentBundles(ContentBundlesOptions options);
  /// Closes every open bundle (bytes already read stay valid).
  ~ContentBundles();
  ContentBundles(const ContentBundles&) = delete;
  ContentBundles& operator=(const ContentBundles&) = delete;

  /// Opens the bundle if it is not open yet. False, with an error line, when its archive or
  /// folder is missing or unreadable, or the name is not a safe name.
  bool Load(std::string_view bundle);
  bool IsLoaded(std::string_view bundle) const;
  /// Closes the bundle if it is open (bytes already read stay valid); a later lookup opens
  /// it again. Does nothing for a bundle that is not open.
  void Unload(std::string_view bundle);

  /// The bytes of an asset, opening its bundle on first use; nothing, with an error line, for
  /// a bad name, a missing bundle or a missing asset. For a template these are the ".cbor"
  /// file's bytes when there is one, else the ".json" file's; ReadTemplate decodes either.
  std::optional<std::string> ReadAsset(std::string_view bundle, AssetKind kind, std::string_view name);

  /// Whether the asset exists, without error lines for a missing one (a bad name still logs).
  bool HasAsset(std::string_view bundle, AssetKind kind, std::string_view name);

  /// A template document, decoded from "<name>.cbor" or "<name>.json"; nothing, with an error
  /// line, when it is missing or does not parse.
  std::optional<nlohmann::json> ReadTemplate(std::string_view bundle, std::string_view name);

  /// The JSON manifest that describes a kind's folder ("sounds/sounds.json", see ManifestPath),
  /// parsed; nothing, with an error line, when the bundle or the file is missing or it does
  /// not parse.
  std::optional<nlohmann::json> ReadManifest(std::string_view bundle, AssetKind kind);

  /// The names of every asset of a kind in a bundle, sorted; empty when the bundle is missing.
  std::vector<std::string> ListAssets(std::string_view bundle, AssetKind kind);

  const ContentBundlesOptions& Options() const { return options_; }

 private:
  // Where the asset is inside the mounted tree, or nothing (no error line).
  std::optional<std::string> Locate(std::string_view bundle, AssetKind kind, std::string_view name);
  bool CheckNames(std::string_view bundle, std::string_view name) const;

  ContentBundlesOptions options_;
  // Bundle name -> the archive or folder mounted for it.
  std::map<std::string, std::string, std::less<>> mounted_;
  bool initialised_ = false;
};

}  // namespace pigmenta
