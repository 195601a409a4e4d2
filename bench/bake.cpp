// Bake time of the largest level picture (the last of the play order), end to end: SVG
// rasterising, point placement, triangulation, template and meshes, CBOR encoding. And the
// baker's cut against a plain edge-points-plus-Delaunay cut of the same piece count, on the
// pictures that are hardest to cut (few pieces for their detail, see-through parts) and on the
// largest: both PSNRs and the baker's lead.

#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "BakeFiles.h"
#include "support/EdgeDelaunayCut.h"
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

const char* const kHardPictures[] = {"Strawberry", "RedApple", "Cherries", "Watermelon", "Mushroom", "Tangerine",
                                     "CatFace",    "KiwiFruit", "Honeybee", "Peacock"};

void BM_CutAgainstEdgeDelaunay(benchmark::State& state) {
  const std::string uid = kHardPictures[state.range(0)];
  const auto level = LoadLevelDefinition(std::string(PIGMENTA_SOURCE_DIR) + "/content/levels/" + uid + ".json");
  const std::optional<PixelImage> source = level ? LoadPicture(level->picture, level->raster) : std::nullopt;
  if (!source) {
    state.SkipWithError("picture not found");
    return;
  }
  double baker = 0, plain = 0;
  int bakerTriangles = 0, plainTriangles = 0;
  for (auto _ : state) {
    const std::optional<BakeResult> result = BakeImage(*level, *source);
    if (!result) {
      state.SkipWithError("bake failed");
      return;
    }
    baker = result->report.psnr;
    bakerTriangles = result->report.triangles;
    const LowPolyPicture cut = pigmenta::bench::EdgeDelaunayCut(*source, level->triangles, level->seed);
    plain = ComputePsnr(*source, RenderLowPoly(cut));
    plainTriangles = static_cast<int>(cut.triangles.size());
  }
  state.SetLabel(uid);
  state.counters["baker_dB"] = baker;
  state.counters["plain_dB"] = plain;
  state.counters["lead_dB"] = baker - plain;
  state.counters["baker_triangles"] = bakerTriangles;
  state.counters["plain_triangles"] = plainTriangles;
}
BENCHMARK(BM_CutAgainstEdgeDelaunay)->DenseRange(0, std::size(kHardPictures) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
