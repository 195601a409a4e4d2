#pragma once
// The shipped data folder: where the content bundles ("general.bundle", "poly.bundle") are.
// Looked for, in order: an explicit folder (command line or the PIGMENTA_DATA_DIR
// environment variable), "<executable's folder>/data", then the build tree's "data" folder
// (so a freshly built binary runs from anywhere).

#include <filesystem>
#include <optional>
#include <string_view>

namespace pigmenta {

struct DataFolderSearch {
  /// Used as given when set; it must be an existing folder.
  std::filesystem::path overrideDir;
  std::filesystem::path executableDir;
  std::filesystem::path buildDataDir;
};

/// The first usable folder: the override if set (an error line and nothing when it is not a
/// folder), else the first of "<executableDir>/data" and `buildDataDir` that holds
/// "general.bundle". An error line and nothing when none does.
std::optional<std::filesystem::path> FindShippedDataFolder(const DataFolderSearch& search);

/// The search this program would make: `overrideDir`, else $PIGMENTA_DATA_DIR; the running
/// executable's folder; the build tree's data folder.
DataFolderSearch DefaultDataFolderSearch(std::string_view overrideDir = {});

/// The build tree's unpacked bundle folders ("<build>/bundles"), for the developer option that
/// reads staging folders instead of archives.
std::filesystem::path BuildStagingFolder();

}  // namespace pigmenta
