#include "engine/storage/AppFolders.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// An override is fixed against the working folder now, so a later change of the working
// folder cannot move the player's data.
std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return WithoutTrailingSeparator(error ? path : absolute.lexically_normal().string());
}

// Creates the folder with its parents and checks that files can be made in it.
bool MakeFolder(const std::string& path, std::string& reason) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) {
    reason = error.message();
    return false;
  }
  if (!fs::is_directory(path, error)) {
    reason = "something that is not a folder has that name";
    return false;
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    reason = "it is not writable";
    return false;
  }
  return true;
}

std::string SdlPrefPath(std::string& reason) {
  // No organisation level: the folder is "~/.local/share/Pigmenta", not the name twice.
  char* raw = SDL_GetPrefPath("", "Pigmenta");
  if (!raw) {
    reason = SDL_GetError();
    return {};
  }
  std::string path = WithoutTrailingSeparator(raw);
  SDL_free(raw);
  return path;
}

// A stand-in under the system's temporary folder, private to this user. When even that
// cannot be made, the temporary folder itself, which always exists.
std::string StandIn(const char* kind) {
  std::error_code error;
  fs::path temp = fs::temp_directory_path(error);
  if (error) temp = "/tmp";
  const fs::path root = temp / ("pigmenta-" + std::to_string(::getuid()));
  if (fs::create_directory(root, error)) {
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, error);
  }
  const std::string folder = (root / kind).string();
  std::string reason;
  if (MakeFolder(folder, reason)) return folder;
  LogError("AppFolders: cannot create the stand-in folder \"{0}\" ({1}); using \"{2}\"", folder,
           reason, temp.string());
  return WithoutTrailingSeparator(temp.string());
}

}  // namespace

bool AppFolders::PrepareFolder(const std::string& path, std::string& why) { return MakeFolder(path, why); }

AppFolders::AppFolders(std::string dataDirOverride, std::string cacheDirOverride)
    : data_{"data", Absolute(dataDirOverride), {}},
      cache_{"cache", Absolute(cacheDirOverride), {}} {}

const std::string& AppFolders::DataFolder() { return Resolve(data_); }

const std::string& AppFolders::CacheFolder() { return Resolve(cache_); }

std::string AppFolders::DataPath(std::string_view name) { return PathIn(data_, name); }

std::string AppFolders::CachePath(std::string_view name) { return PathIn(cache_, name); }

const std::string& AppFolders::Resolve(Folder& folder) {
  std::error_code error;
  if (!folder.current.empty() && fs::is_directory(folder.current, error)) return folder.current;

  // Once chosen, a folder stays for the session (recreated if removed), so files written
  // early and read late are found in the same place.
  std::string reason;
  std::string target = folder.current.empty() ? folder.wanted : folder.current;
  if (target.empty()) {
    if (&folder == &data_) {
      target = SdlPrefPath(reason);
    } else {
      target = DefaultCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
      if (target.empty()) reason = "neither XDG_CACHE_HOME nor HOME is set";
    }
    folder.wanted = target;
  }
  if (!target.empty() && MakeFolder(target, reason)) {
    folder.current = target;
    return folder.current;
  }
  folder.current = StandIn(folder.kind);
  if (target.empty()) {
    LogError("AppFolders: cannot find the {0} folder ({1}); using \"{2}\" instead", folder.kind,
             reason, folder.current);
  } else {
    LogError("AppFolders: cannot create the {0} folder \"{1}\" ({2}); using \"{3}\" instead",
             folder.kind, target, reason, folder.current);
  }
  return folder.current;
}

std::string AppFolders::PathIn(Folder& folder, std::string_view name) {
  if (!IsPlainFileName(name)) {
    LogError(
        "AppFolders: refused the file name \"{0}\": only a plain name inside the {1} folder "
        "is allowed",
        name, folder.kind);
    return {};
  }
  const std::string& base = Resolve(folder);
  std::string path;
  path.reserve(base.size() + 1 + name.size());
  path.append(base).append("/").append(name);
  return path;
}

bool AppFolders::IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

std::string AppFolders::DefaultCacheFolder(const char* xdgCacheHome, const char* home) {
  // XDG says a relative XDG_CACHE_HOME is invalid and must be ignored.
  if (xdgCacheHome && xdgCacheHome[0] == '/') {
    return WithoutTrailingSeparator(xdgCacheHome) + "/pigmenta";
  }
  if (home && home[0] != '\0') return WithoutTrailingSeparator(home) + "/.cache/pigmenta";
  return {};
}

}  // namespace pigmenta
