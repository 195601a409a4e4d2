// level_load PICTURE [--repeat N]
//
// The load of a shipped picture as a first play sees it: the baked template read from the
// "poly" bundle, parsed into a template as it streams by, instantiated, and frames run until its
// PolyMeshBreakable has started (pieces live, colliders in the world). Every repeat starts
// from the bundle again, since only the first play of a picture pays for it. Prints one line
// per repeat:
//   level_load picture=NAME pieces=N ms=T template_ms=R build_ms=B
// (template_ms: bundle read and parse; build_ms: instantiation and the frames until started).
// Run from the build tree (bench/level_load): the bundles are read from ../data.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/BundleTemplate.h"
#include "engine/template/Template.h"
#include "level/PolyMeshBreakable.h"
#include "level/damage/GamePhysicsLayers.h"

namespace {

using namespace pigmenta;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::filesystem::path DataFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "data";
}

// One first play of the picture: false when it could not be read or built.
bool LoadOnce(ContentBundles& bundles, const std::string& picture) {
  World world;
  ApplyGamePhysicsLayers(world.AddSystem(std::make_unique<PhysicsSystem>()));
  const std::string name = picture + "_level";
  const Clock::time_point start = Clock::now();
  const std::shared_ptr<const Template> level = ReadBundleTemplate(bundles, "poly", name);
  const double templateMs = MsSince(start);
  const Clock::time_point built = Clock::now();
  GameObject* root = level ? level->Instantiate(world) : nullptr;
  PolyMeshBreakable* pieces = root ? root->GetComponentInChildren<PolyMeshBreakable>() : nullptr;
  if (!pieces) return false;
  while (!pieces->HasStarted()) world.Frame(0.02);
  const double buildMs = MsSince(built);
  std::printf("level_load picture=%s pieces=%d ms=%.2f template_ms=%.2f build_ms=%.2f\n", picture.c_str(),
              pieces->TotalPieces, MsSince(start), templateMs, buildMs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string picture;
  int repeat = 1;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--repeat" && i + 1 < argc) {
      const std::string_view count(argv[++i]);
      const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), repeat);
      ok = ok && error == std::errc() && end == count.data() + count.size() && repeat > 0;
    } else if (picture.empty() && !arg.starts_with("-")) {
      picture = arg;
    } else {
      ok = false;
    }
  }
  if (!ok || picture.empty()) {
    std::fprintf(stderr, "usage: %s PICTURE [--repeat N]  (a picture of the poly bundle, e.g. Peacock)\n", argv[0]);
    return 2;
  }
  SetConsoleLogLevel(LogLevel::Error);
  ContentBundles bundles(ContentBundlesOptions{DataFolder(), {}});
  for (int i = 0; i < repeat; ++i) {
    if (!LoadOnce(bundles, picture)) {
      std::fprintf(stderr, "level_load: picture %s could not be read or built\n", picture.c_str());
      return 1;
    }
  }
  return 0;
}
