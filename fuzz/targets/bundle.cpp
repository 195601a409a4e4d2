// A content bundle (a ZIP archive): opened as the game opens one, its manifests read and its
// first templates decoded.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/content/ContentBundles.h"
#include "engine/template/Template.h"

namespace {

constexpr size_t kTemplatesRead = 8;

// A folder of this process's own, made once, where each input becomes "fuzzed.bundle".
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("pigmenta-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace

PG_FUZZ_TARGET(bundle, "@build/data/general.bundle") {
  {
    std::ofstream file(Folder() / "fuzzed.bundle", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pigmenta::ContentBundles bundles({Folder(), {}});
  if (!bundles.Load("fuzzed")) return 0;
  for (const pigmenta::AssetKind kind : {pigmenta::AssetKind::Sprite, pigmenta::AssetKind::Sound}) {
    bundles.ReadManifest("fuzzed", kind);
  }
  const std::vector<std::string> names = bundles.ListAssets("fuzzed", pigmenta::AssetKind::Template);
  for (size_t i = 0; i < names.size() && i < kTemplatesRead; ++i) bundles.ReadTemplate("fuzzed", names[i]);
  return 0;
}
