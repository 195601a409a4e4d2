/*
 * Serves asset bytes and parsed JSON from bundles mounted in PhysFS. Each bundle is mounted under
 * its own name, so a file's full path is the bundle name, the kind's folder and the file name. The
 * lookups share one course: check the names, mount the bundle through Load if needed, find the
 * file, then read it whole into memory. mounted_ records what this object has mounted, and a
 * process-wide count decides when PhysFS starts and stops.
 */
#include "engine/content/ContentBundles.h"

#include <algorithm>

#include <physfs.h>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// PhysFS is process-wide; it lives while any ContentBundles does.
int gPhysfsUsers = 0;

// The count goes up only on success, so a caller that got false must not call ReleasePhysfs. The
// constructor keeps the result in initialised_ for that reason.
bool AcquirePhysfs() {
  if (gPhysfsUsers == 0 && !PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
    LogError("Content bundles unavailable: {0}", PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
  }
  ++gPhysfsUsers;
  return true;
}

void ReleasePhysfs() {
  if (--gPhysfsUsers == 0) PHYSFS_deinit();
}

std::string LastPhysfsError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

// Nothing means the file could not be opened or fully read, while an empty file gives an empty
// string and so counts as found. A failed open is not logged here, because the callers report it
// with the asset's name.
std::optional<std::string> ReadWhole(const std::string& path) {
  PHYSFS_File* file = PHYSFS_openRead(path.c_str());
  if (!file) return std::nullopt;
  std::string bytes;
  const PHYSFS_sint64 length = PHYSFS_fileLength(file);
  if (length > 0) {
    bytes.resize(static_cast<size_t>(length));
    if (PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length)) != length) {
      PHYSFS_close(file);
      LogError("Unable to read {0}: {1}", path, LastPhysfsError());
      return std::nullopt;
    }
  }
  PHYSFS_close(file);
  return bytes;
}

}  // namespace

ContentBundles::ContentBundles(ContentBundlesOptions options) : options_(std::move(options)) {
  initialised_ = AcquirePhysfs();
}

ContentBundles::~ContentBundles() {
  if (!initialised_) return;
  // Unmounting by hand matters when another ContentBundles is alive: PhysFS then keeps running,
  // and these mounts would stay behind in it.
  for (const auto& [name, source] : mounted_) PHYSFS_unmount(source.c_str());
  ReleasePhysfs();
}

bool ContentBundles::IsLoaded(std::string_view bundle) const { return mounted_.find(bundle) != mounted_.end(); }

bool ContentBundles::Load(std::string_view bundle) {
  // This can come before the name check because only names that passed it are ever put in
  // mounted_.
  if (IsLoaded(bundle)) return true;
  if (!IsSafeAssetName(bundle)) {
    LogError("Bundle name \"{0}\" is not allowed: use letters, digits, space, '_', '.' and '-'", bundle);
    return false;
  }
  const std::string name(bundle);
  // With dataDir "data", the bundle "main" is "data/main.bundle"; with stagingDir "staging" it is
  // the folder "staging/main". The name becomes part of a real path here, which is why it is
  // checked first.
  const std::filesystem::path source = options_.stagingDir.empty() ? options_.dataDir / (name + ".bundle")
                                                                   : options_.stagingDir / name;
  std::error_code ec;
  // The order keeps PhysFS from being called when it did not start. The error_code form of exists
  // returns false on a file system error instead of throwing. The last argument of the mount
  // appends the bundle to the end of the search path.
  if (!initialised_ || !std::filesystem::exists(source, ec) ||
      !PHYSFS_mount(source.string().c_str(), name.c_str(), 1)) {
    LogError("Unable to load bundle with name: {0}", name);
    // A PhysFS reason is added only when the source exists, since a missing one never got as far
    // as the mount. Failures are not remembered, so the next lookup tries again and logs again.
    if (initialised_ && std::filesystem::exists(source, ec)) LogError("{0}: {1}", source.string(), LastPhysfsError());
    return false;
  }
  // PHYSFS_unmount finds a mount by the string it was mounted with, so that exact string is kept.
  mounted_.emplace(name, source.string());
  LogInfo("{0} added from Streaming Assets", name);
  return true;
}

void ContentBundles::Unload(std::string_view bundle) {
  const auto it = mounted_.find(bundle);
  if (it == mounted_.end()) return;
  // PhysFS refuses to unmount while files from the source are open; ReadWhole closes its file on
  // each path out, so it leaves none behind. The log line reads the entry, so it must come before
  // the erase.
  if (!PHYSFS_unmount(it->second.c_str())) LogError("Unable to close bundle {0}: {1}", it->first, LastPhysfsError());
  mounted_.erase(it);
}

// The bundle name is tested only for being empty; its characters are checked by Load.
bool ContentBundles::CheckNames(std::string_view bundle, std::string_view name) const {
  if (bundle.empty() || name.empty()) {
    LogError("bundleName or assetName is null");
    return false;
  }
  if (!IsSafeAssetName(name)) {
    LogError("Asset name \"{0}\" is not allowed: use letters, digits, space, '_', '.' and '-'", name);
    return false;
  }
  return true;
}

std::optional<std::string> ContentBundles::Locate(std::string_view bundle, AssetKind kind, std::string_view name) {
  for (const std::string& path : AssetPaths(kind, name)) {
    const std::string full = std::string(bundle) + "/" + path;
    PHYSFS_Stat stat{};
    // The first regular file wins, and a folder that happens to bear the asset's name is passed
    // over. The bundle must already be mounted, or nothing is found.
    if (PHYSFS_stat(full.c_str(), &stat) && stat.filetype == PHYSFS_FILETYPE_REGULAR) return full;
  }
  return std::nullopt;
}

std::optional<std::string> ContentBundles::ReadAsset(std::string_view bundle, AssetKind kind, std::string_view name) {
  if (!CheckNames(bundle, name)) return std::nullopt;
  if (!Load(bundle)) {
    LogError("Unable to get asset = {0} from bundle = {1}, because the bundle is NULL", name, bundle);
    return std::nullopt;
  }
  const std::optional<std::string> path = Locate(bundle, kind, name);
  std::optional<std::string> bytes = path ? ReadWhole(*path) : std::nullopt;
  if (!bytes) LogError("Asset with name = {0} in bundle = {1} is NULL!", name, bundle);
  return bytes;
}

bool ContentBundles::HasAsset(std::string_view bundle, AssetKind kind, std::string_view name) {
  // Asking mounts the bundle and leaves it mounted, and a bundle that cannot be opened logs Load's
  // error lines.
  if (!CheckNames(bundle, name) || !Load(bundle)) return false;
  return Locate(bundle, kind, name).has_value();
}

std::optional<nlohmann::json> ContentBundles::ReadTemplate(std::string_view bundle, std::string_view name) {
  if (!CheckNames(bundle, name)) return std::nullopt;
  if (!Load(bundle)) {
    LogError("Unable to get asset = {0} from bundle = {1}, because the bundle is NULL", name, bundle);
    return std::nullopt;
  }
  // The steps of ReadAsset are repeated here because the path is needed too: its ending picks the
  // decoder. When both files exist, a ".cbor" that does not parse gives nothing, and the ".json"
  // is not tried.
  const std::optional<std::string> path = Locate(bundle, AssetKind::Template, name);
  const std::optional<std::string> bytes = path ? ReadWhole(*path) : std::nullopt;
  if (!bytes) {
    LogError("Asset with name = {0} in bundle = {1} is NULL!", name, bundle);
    return std::nullopt;
  }
  const bool cbor = path->ends_with(".cbor");
  std::string failure;
  std::optional<nlohmann::json> doc = cbor ? ReadCbor(*bytes, JsonLimits::Content(), failure)
                                           : ReadJson(*bytes, JsonLimits::Content(), failure);
  if (!doc) LogError("Template {0} in bundle {1} does not parse ({2}): {3}", name, bundle, cbor ? "CBOR" : "JSON", failure);
  return doc;
}

std::optional<nlohmann::json> ContentBundles::ReadManifest(std::string_view bundle, AssetKind kind) {
  const std::string path = ManifestPath(kind);
  // Only the part after the slash is checked, "sounds.json" out of "sounds/sounds.json", because a
  // slash is not allowed in a name.
  if (!CheckNames(bundle, path.substr(path.find('/') + 1))) return std::nullopt;
  if (!Load(bundle)) {
    LogError("Unable to get asset = {0} from bundle = {1}, because the bundle is NULL", path, bundle);
    return std::nullopt;
  }
  const std::optional<std::string> bytes = ReadWhole(std::string(bundle) + "/" + path);
  if (!bytes) {
    LogError("Asset with name = {0} in bundle = {1} is NULL!", path, bundle);
    return std::nullopt;
  }
  std::string failure;
  std::optional<nlohmann::json> doc = ReadJson(*bytes, JsonLimits::Document(), failure);
  if (!doc) LogError("Manifest {0} in bundle {1} does not parse (JSON): {2}", path, bundle, failure);
  return doc;
}

std::vector<std::string> ContentBundles::ListAssets(std::string_view bundle, AssetKind kind) {
  std::vector<std::string> names;
  if (!Load(bundle)) return names;
  const std::string folder = std::string(bundle) + "/" + std::string(AssetFolder(kind));
  // PhysFS hands back a null-terminated array that must go back through PHYSFS_freeList. The names
  // are copied into strings first, so they outlive it.
  char** files = PHYSFS_enumerateFiles(folder.c_str());
  if (!files) return names;
  for (char** f = files; *f; ++f)
    if (std::optional<std::string> n = AssetNameFromFile(kind, *f)) names.push_back(*n);
  PHYSFS_freeList(files);
  // A template present as both "a.cbor" and "a.json" yields "a" twice. std::unique drops only
  // neighbouring duplicates, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace pigmenta
