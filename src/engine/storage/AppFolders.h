#pragma once
// AppFolders: where the game keeps files. The persistent data folder holds what must
// survive (the preferences database, the achievement file); the cache folder holds what
// may vanish between runs (the shared picture). Defaults: SDL's per-user preference path
// for data, $XDG_CACHE_HOME/pigmenta or ~/.cache/pigmenta for the cache; `--data-dir` and
// `--cache-dir` override them.
//
// A folder is created (with its parents) when first asked for, and again if it has been
// removed since. When it cannot be created, an "[ERROR] ..." line names it and the reason,
// and a folder under the system's temporary folder stands in for the rest of the session.
//
// DataPath and CachePath accept a plain file name only, so a name that came from outside
// can never reach another folder.
//
// Main thread only.

#include <string>
#include <string_view>

namespace pigmenta {

class AppFolders {
 public:
  /// An empty override means the default location. A relative override is taken from the
  /// working folder at construction.
  explicit AppFolders(std::string dataDirOverride = {}, std::string cacheDirOverride = {});

  /// The persistent data folder, created when needed; never empty, no trailing separator.
  const std::string& DataFolder();
  /// The cache folder, created when needed; never empty, no trailing separator.
  const std::string& CacheFolder();

  /// The path of file `name` in the data folder (created when needed); empty, with an error
  /// line, when `name` is not a plain file name (see IsPlainFileName).
  std::string DataPath(std::string_view name);
  /// The same in the cache folder.
  std::string CachePath(std::string_view name);

  /// Creates `path` with its parents when missing and checks that files can be made in it;
  /// false with the reason in `why` when it cannot be used.
  static bool PrepareFolder(const std::string& path, std::string& why);
  /// True for a name that stays inside its folder: not empty, not ".", no "/" or "\", no
  /// "..", no null character.
  static bool IsPlainFileName(std::string_view name);
  /// The default cache folder for these environment values (null when unset): XDG's cache
  /// home when it is an absolute path, else the home's ".cache"; empty when neither is known.
  static std::string DefaultCacheFolder(const char* xdgCacheHome, const char* home);

 private:
  struct Folder {
    const char* kind;    // "data" or "cache", for log lines and the stand-in's name
    std::string wanted;  // empty until the default is looked up
    std::string current;
  };

  const std::string& Resolve(Folder& folder);
  std::string PathIn(Folder& folder, std::string_view name);

  Folder data_;
  Folder cache_;
};

}  // namespace pigmenta
