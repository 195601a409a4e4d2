// One hit breaking 300 pieces, from taking the damage area out of its pool to its return
// (three physics steps, debris, sound-less feedback), with the heap allocations counted;
// and one frame with 20 continuous areas alive over an 8000-piece picture.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/Constants.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "level/PolyPiece.h"
#include "level/damage/Damage.h"
#include "level/damage/GamePhysicsLayers.h"
#include "services/TheObjectPool.h"

#include "support/AllocationCounter.h"

namespace pigmenta {
namespace {

// Reads a whole template file. A file that cannot be opened gives an empty string here, not an
// error.
std::string Shipped(const char* name) {
  std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/templates/" + name + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A world with physics, the pools a hit draws from, and a grid of triangular trigger pieces. The
// pieces vector only borrows: the components belong to objects in the world, so the pointers are
// good only while those objects live.
struct Scene {
  explicit Scene(int columns, int rows, float cell) {
    ApplyGamePhysicsLayers(world.AddSystem(std::make_unique<PhysicsSystem>()));
    auto& library = world.Services().Add(std::make_unique<TemplateLibrary>());
    for (const char* name : {"GO_Damage", "VFXDebrisExplosion", "VFXDebrisCannon"}) library.AddJsonText(name, Shipped(name));
    GameObject* pool = world.CreateUnderConstruction("TheObjectPool");
    auto* manager = pool->AddComponent<TheObjectPool>();
    // Set while the object is still under construction, so the list is complete by the time
    // FinishConstruction runs. The template names match those added to the library above.
    manager->Pools = {{"GO_Damage", "GO_Damage", 4, Pool::ResizePolicy::GROW},
                      {"VFXDebrisExplosion", "VFXDebrisExplosion", 4, Pool::ResizePolicy::REUSE},
                      {"VFXDebrisCannon", "VFXDebrisCannon", 4, Pool::ResizePolicy::REUSE}};
    world.FinishConstruction(*pool);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        GameObject* object = world.CreateUnderConstruction("Piece");
        object->SetLayer(Constants::Layers::PolyPiece);
        // Piece (x, y) sits at (cell * x, cell * y), and its shape is in local coordinates. The
        // collider and the drawn polygon use the same right triangle, half of the cell, so what is
        // hit matches what is seen.
        object->GetTransform().SetPosition({cell * static_cast<float>(x), cell * static_cast<float>(y), 0.0f});
        auto* collider = object->AddComponent<PolygonCollider2D>();
        collider->IsTrigger = true;
        collider->Points = {{0, 0}, {cell, 0}, {0, cell}};
        auto* piece = object->AddComponent<PolyPiece>();
        piece->PolygonVertices = {{0, 0, 0}, {cell, 0, 0}, {0, cell, 0}};
        piece->PolygonColor = {{200, 80, 40, 255}, {200, 80, 40, 255}, {200, 80, 40, 255}};
        world.FinishConstruction(*object);
        pieces.push_back(piece);
      }
    }
    // One frame before any measurement, so that the first frame of the new pieces falls into the
    // set-up and not into the first hit.
    world.Frame(0.02);
  }
  // Makes the picture whole again and runs a frame, so the next measurement does not begin with
  // the switching on. Both benchmarks call it with the timer paused, because it visits every
  // piece.
  void Restore() {
    for (PolyPiece* piece : pieces) piece->OnOff(true);
    world.Frame(0.02);
  }
  World world;
  std::vector<PolyPiece*> pieces;
};

void BM_OneHitBreaking300Pieces(benchmark::State& state) {
  Scene scene(20, 15, 0.1f);  // 300 pieces in a 2 x 1.5 block
  long allocations = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const long before = pigmenta::bench::Allocations();
    GameObject* area = TheObjectPool::Get("GO_Damage", {1.0f, 0.75f, 0.0f}, Quat(1, 0, 0, 0));
    // The area is centred on the 2 x 1.5 block, whose corners are sqrt(1 + 0.75 * 0.75) = 1.25
    // away, so a radius of 1.5 covers every piece. The hit lasts until the area is switched off.
    if (auto* circle = area ? area->GetComponent<CircleCollider2D>() : nullptr) circle->SetRadius(1.5f);
    while (area && area->ActiveSelf()) scene.world.Frame(0.02);
    // Read before the restore below, so that allocations made while switching the pieces back on
    // are left out of the figure.
    allocations += pigmenta::bench::Allocations() - before;
    ++hits;
    state.PauseTiming();
    scene.Restore();
    scene.world.Frame(2.0);  // debris effects go back
    state.ResumeTiming();
  }
  state.counters["allocations_per_hit"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(hits));
}
BENCHMARK(BM_OneHitBreaking300Pieces)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20AreasOver8000Pieces(benchmark::State& state) {
  Scene scene(80, 100, 0.06f);  // 8000 pieces, 4.8 x 6 units
  for (int i = 0; i < 20; ++i) {
    GameObject* shell = scene.world.CreateObject("Shell");
    // The shells stand at x = 0 to 4.56 along the bottom edge. They are 0.24 apart and 0.4 wide,
    // so neighbouring circles overlap and leave no gap between their paths.
    shell->GetTransform().SetPosition({0.24f * static_cast<float>(i), 0.0f, 0.0f});
    auto* body = shell->AddComponent<Rigidbody2D>();
    // Without gravity the upward speed stays at 1 unit a second, which is 0.02 units per 0.02 s
    // frame.
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.0f, 1.0f});
    auto* circle = shell->AddComponent<CircleCollider2D>();
    circle->IsTrigger = true;
    circle->SetRadius(0.2f);
    shell->AddComponent<Damage>();
  }
  for (auto _ : state) {
    scene.world.Frame(0.02);
    state.PauseTiming();
    // Counts the world's frames, not the iterations: the frame inside Restore advances the count
    // too, so the same multiple of 250 cannot trigger twice.
    if (scene.world.Time().frameCount % 250 == 0) scene.Restore();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameWith20AreasOver8000Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pigmenta

BENCHMARK_MAIN();
