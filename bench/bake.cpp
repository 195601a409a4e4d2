// Bake time of the largest level picture (the last of the play order), end to end: SVG
// rasterising, point placement, triangulation, template and meshes, CBOR encoding.

#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "BakeFiles.h"
#include "Baker.h"
#include "LevelDefinition.h"

namespace {

using namespace pigmenta::bake;

std::optional<LevelDefinition> LargestLevel() {
  const std::string levels = std::string(PIGMENTA_SOURCE_DIR) + "/content/levels/";
  std::ifstream orderFile(levels + "order.json");
  const nlohmann::json order = nlohmann::json::parse(orderFile, nullptr, false);
  std::optional<LevelDefinition> largest;
  if (!order.is_array()) return largest;
  for (const auto& uid : order) {
    auto level = LoadLevelDefinition(levels + uid.get<std::string>() + ".json");
    if (level && (!largest || level->triangles > largest->triangles)) largest = level;
  }
  return largest;
}

void BM_BakeLargestPicture(benchmark::State& state) {
  const std::optional<LevelDefinition> level = LargestLevel();
  if (!level) {
    state.SkipWithError("no level definitions found");
    return;
  }
  size_t bytes = 0;
  int triangles = 0;
  for (auto _ : state) {
    std::optional<BakeResult> result = Bake(*level);
    if (!result) {
      state.SkipWithError("bake failed");
      return;
    }
    bytes = ToCborBytes(result->pictureTemplate).size();
    triangles = result->report.triangles;
    benchmark::DoNotOptimize(bytes);
  }
  state.SetLabel(level->uid);
  state.counters["triangles"] = triangles;
  state.counters["template_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BakeLargestPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
