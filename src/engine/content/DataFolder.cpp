/*
 * Resolves which folder the content is loaded from. DefaultDataFolderSearch gathers candidate
 * paths without checking them; FindShippedDataFolder then tests them on disk in order of
 * preference and logs an error when it has to return nothing.
 */
#include "engine/content/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

#include "engine/core/Log.h"

#ifndef PIGMENTA_BUILD_DATA_DIR
#define PIGMENTA_BUILD_DATA_DIR ""
#endif
#ifndef PIGMENTA_BUILD_STAGING_DIR
#define PIGMENTA_BUILD_STAGING_DIR ""
#endif

namespace pigmenta {
namespace {

bool HoldsBundles(const std::filesystem::path& dir) {
  std::error_code ec;
  // The empty check matters because an empty path joined with the file name would be looked up in
  // the working directory. Passing `ec` makes a file system error count as false instead of
  // throwing.
  return !dir.empty() && std::filesystem::is_regular_file(dir / "general.bundle", ec);
}

}  // namespace

std::optional<std::filesystem::path> FindShippedDataFolder(const DataFolderSearch& search) {
  std::error_code ec;
  if (!search.overrideDir.empty()) {
    // A set override is final: if it is no folder, the other candidates are not tried. Its bundles
    // are not checked here.
    if (std::filesystem::is_directory(search.overrideDir, ec)) return search.overrideDir;
    LogError("Data folder {0} does not exist", search.overrideDir.string());
    return std::nullopt;
  }
  const std::filesystem::path besideExecutable =
      search.executableDir.empty() ? std::filesystem::path() : search.executableDir / "data";
  if (HoldsBundles(besideExecutable)) return besideExecutable;
  if (HoldsBundles(search.buildDataDir)) return search.buildDataDir;
  LogError("No shipped data folder with general.bundle found (looked in {0} and {1})", besideExecutable.string(),
           search.buildDataDir.string());
  return std::nullopt;
}

DataFolderSearch DefaultDataFolderSearch(std::string_view overrideDir) {
  DataFolderSearch search;
  if (!overrideDir.empty()) {
    search.overrideDir = std::filesystem::path(overrideDir);
  } else if (const char* env = std::getenv("PIGMENTA_DATA_DIR"); env && *env) {
    search.overrideDir = env;
  }
  // SDL returns null when it cannot tell the folder, which leaves `executableDir` empty. The text
  // belongs to the caller, so it is freed once the path has copied it.
  if (char* base = SDL_GetBasePath()) {
    search.executableDir = base;
    SDL_free(base);
  }
  search.buildDataDir = PIGMENTA_BUILD_DATA_DIR;
  return search;
}

std::filesystem::path BuildStagingFolder() { return PIGMENTA_BUILD_STAGING_DIR; }

}  // namespace pigmenta
