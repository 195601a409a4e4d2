// Template cost at picture scale: a synthetic picture of 8000 piece objects with 4
// components each (the shape a baked picture template has), parsed from JSON text and
// from CBOR, instantiated, and copied from a live instance.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/Instantiate.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateCapture.h"

namespace {

using namespace pigmenta;

// The component with plain values: an integer, a colour, a float and two vectors. The names listed
// in PG_REFLECT are the keys PictureDocument writes under "fields", so renaming a field means
// changing both places.
class BenchPiece : public Component {
  PG_COMPONENT(BenchPiece)
 public:
  int PieceIndex = 0;
  Color PolygonColor;
  float MinArea = 0;
  Vec2 BoundsMin{0.0f};
  Vec2 BoundsMax{0.0f};
};
PG_REFLECT(BenchPiece, PG_FIELD(PieceIndex), PG_FIELD(PolygonColor), PG_FIELD(MinArea), PG_FIELD(BoundsMin),
           PG_FIELD(BoundsMax))

class BenchShape : public Component {
  PG_COMPONENT(BenchShape)
 public:
  // A vector, so every piece that is made needs heap storage of its own for its three points, as
  // it does for the collider's Path.
  std::vector<Vec2> Vertices;
};
PG_REFLECT(BenchShape, PG_FIELD(Vertices))

class BenchCollider : public Component {
  PG_COMPONENT(BenchCollider)
 public:
  std::vector<Vec2> Path;
  bool IsTrigger = false;
};
PG_REFLECT(BenchCollider, PG_FIELD(Path), PG_FIELD(IsTrigger))

class BenchBlink : public Component {
  PG_COMPONENT(BenchBlink)
 public:
  // PictureDocument writes a "ref" of 1 here, the id it gives the root, so each piece refers back
  // to the top object of its picture.
  Ref<GameObject> Picture;
  float Delay = 0;
};
PG_REFLECT(BenchBlink, PG_FIELD(Picture), PG_FIELD(Delay))

constexpr int kPieces = 8000;

// Builds the root, its one child "Pieces" and the 8000 leaves under that, laid out 100 to a row in
// 80 rows. The nested braces follow the JSON library's rule: a list whose items are all pairs
// starting with a string becomes an object, other lists become arrays.
Json PictureDocument() {
  Json pieces = Json::array();
  for (int i = 0; i < kPieces; ++i) {
    const float x = static_cast<float>(i % 100) * 0.1f;
    // The integer division comes before the cast and gives the row: piece 250 is column 50 of row
    // 2, so x is about 5.0 and y about 0.2.
    const float y = static_cast<float>(i / 100) * 0.1f;
    const Json triangle = {{x, y}, {x + 0.1f, y}, {x, y + 0.1f}};
    Json node = {{"name", "Piece_" + std::to_string(i)}, {"layer", 9}, {"position", {x, y, 0}}};
    node["components"] = {
        {{"type", "BenchPiece"},
         {"fields",
          {{"PieceIndex", i}, {"PolygonColor", "#FF8800FF"}, {"MinArea", 0.002},
           {"BoundsMin", {x, y}}, {"BoundsMax", {x + 0.1f, y + 0.1f}}}}},
        {{"type", "BenchShape"}, {"fields", {{"Vertices", triangle}}}},
        {{"type", "BenchCollider"}, {"fields", {{"Path", triangle}, {"IsTrigger", true}}}},
        {{"type", "BenchBlink"}, {"fields", {{"Picture", {{"ref", 1}}}, {"Delay", 0.25}}}},
    };
    pieces.push_back(std::move(node));
  }
  // The extra braces around the "Pieces" node make "children" an array holding that one object.
  // Moving the arrays in saves deep copies of 8000 nodes.
  Json root = {{"name", "Picture"}, {"id", 1}, {"children", {{{"name", "Pieces"}, {"children", std::move(pieces)}}}}};
  return {{"format", "pigmenta-template"}, {"version", 1}, {"root", std::move(root)}};
}

// Built on the first call and shared from then on. Google Benchmark may call a benchmark function
// several times while it settles the iteration count, and each call would otherwise build the
// document again.
const Json& Document() {
  static const Json document = PictureDocument();
  return document;
}

void BM_ParseJsonText(benchmark::State& state) {
  const std::string text = Document().dump();
  for (auto _ : state) benchmark::DoNotOptimize(Template::FromJsonText("Picture", text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseJsonText)->Unit(benchmark::kMillisecond);

void BM_ParseCbor(benchmark::State& state) {
  const std::vector<uint8_t> cbor = Json::to_cbor(Document());
  for (auto _ : state) benchmark::DoNotOptimize(Template::FromCbor("Picture", cbor));
  state.counters["bytes"] = static_cast<double>(cbor.size());
}
BENCHMARK(BM_ParseCbor)->Unit(benchmark::kMillisecond);

// The document decoding alone, to tell the JSON library's share from the validation's.
void BM_DecodeOnlyJsonText(benchmark::State& state) {
  const std::string text = Document().dump();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_DecodeOnlyJsonText)->Unit(benchmark::kMillisecond);

void BM_DecodeOnlyCbor(benchmark::State& state) {
  const std::vector<uint8_t> cbor = Json::to_cbor(Document());
  for (auto _ : state) benchmark::DoNotOptimize(Json::from_cbor(cbor));
}
BENCHMARK(BM_DecodeOnlyCbor)->Unit(benchmark::kMillisecond);

void BM_Instantiate(benchmark::State& state) {
  const auto source = Template::FromJson("Picture", Document());
  World world;
  for (auto _ : state) {
    GameObject* picture = source->Instantiate(world);
    benchmark::DoNotOptimize(picture);
    // Destruction is left out of the figure but has to happen on each pass: without it the world
    // would gain 8002 objects per iteration.
    state.PauseTiming();
    world.DestroyImmediate(picture);
    state.ResumeTiming();
  }
  // The pieces plus the root and its "Pieces" child.
  state.counters["objects"] = kPieces + 2;
}
BENCHMARK(BM_Instantiate)->Unit(benchmark::kMillisecond);

void BM_Capture(benchmark::State& state) {
  const auto source = Template::FromJson("Picture", Document());
  World world;
  GameObject* original = source->Instantiate(world);
  for (auto _ : state) benchmark::DoNotOptimize(CaptureTemplate(*original));
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

void BM_ParseCapture(benchmark::State& state) {
  const auto source = Template::FromJson("Picture", Document());
  World world;
  const Json captured = CaptureTemplate(*source->Instantiate(world));
  for (auto _ : state) {
    state.PauseTiming();
    // The document is moved into FromCapture, so each pass needs a fresh one; the deep copy is
    // made while the clock is stopped.
    Json copy = captured;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Template::FromCapture("Picture", std::move(copy), {}));
  }
}
BENCHMARK(BM_ParseCapture)->Unit(benchmark::kMillisecond);

// The source here is a live object that stays in the world throughout. Only the copies are
// destroyed, so each pass starts with exactly one picture in place.
void BM_InstantiateLive(benchmark::State& state) {
  const auto source = Template::FromJson("Picture", Document());
  World world;
  GameObject* original = source->Instantiate(world);
  for (auto _ : state) {
    GameObject* copy = Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLive)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out instead of using BENCHMARK_MAIN so that the log level is set before any benchmark
// runs.
int main(int argc, char** argv) {
  SetConsoleLogLevel(LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv, so whatever is left is a mistyped option and
  // ends the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
