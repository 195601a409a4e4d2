// Damage areas against a picture of 8000 triangle pieces: the engine's physics step against
// bare Box2D doing the same work the cheapest way it can.
//
// The picture: 80 x 50 cells of 0.25 m (20 m x 12.5 m), two static triangle triggers per
// cell. 20 circle triggers of radius 1 m drift across it at 2 m/s, wrapping at the edges;
// a piece breaks (its collider is switched off) the first time a circle overlaps it, and
// every 250 steps the whole picture is made whole again outside the timed region.
//
//   BM_Engine_Step/20      the engine: World::Frame with one physics step, reports delivered
//                          to the pieces, which switch their colliders off
//   BM_BareBox2D_Step/20   one static body holding every triangle as a sensor fixture, the
//                          circles fixture-less bodies found by QueryAABB + b2TestOverlap,
//                          broken pieces switched off by a flag
//   .../0                  the idle step with no circles
//   BM_Engine_BodilessAreas/20  20 circle triggers without a body (damage areas from a pool),
//                          each handed out at a new place every 30 steps (deactivated,
//                          moved, activated); the picture is made whole again, and the step
//                          in which the restored pieces meet the standing areas runs, outside
//                          the timed region (BM_Engine_PiecesSwitchedOn measures that)
//   BM_Engine_PiecesSwitchedOn/N  every piece switched on again and one step, with N bodiless
//                          areas standing on the picture (0: the level build)
//   BM_Engine_SwitchOff    Collider2D::SetEnabled(false) on one whole piece
//   BM_Box2D_SetFilterData for reference: switching one sensor fixture of the big static
//                          body off the Box2D way while the circles are sensors too
//
// Pieces never meet pieces (the game's layer table), and damage areas never meet each other.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 50;
constexpr float kCell = 0.25f;
constexpr float kWidth = kColumns * kCell;
constexpr float kHeight = kRows * kCell;
constexpr int kPieces = 2 * kColumns * kRows;
constexpr float kRadius = 1.0f;
constexpr float kSpeed = 2.0f;
constexpr int kRestoreEvery = 250;
constexpr float kStep = 0.02f;

// The two triangles of cell (column, row), in world space.
std::array<Vec2, 3> Triangle(int index) {
  const int cell = index / 2;
  const Vec2 origin(static_cast<float>(cell % kColumns) * kCell, static_cast<float>(cell / kColumns) * kCell);
  if (index % 2 == 0) return {origin, origin + Vec2(kCell, 0), origin + Vec2(0, kCell)};
  return {origin + Vec2(kCell, 0), origin + Vec2(kCell, kCell), origin + Vec2(0, kCell)};
}

struct Mover {
  Vec2 position;
  Vec2 velocity;
};

// The same circles for both sides: fixed starting points and headings.
std::vector<Mover> Movers(int count) {
  std::vector<Mover> movers;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < count; ++i) {
    const Vec2 position(next() * kWidth, next() * kHeight);
    const float heading = next() * 2.0f * kPi;
    movers.push_back({position, kSpeed * Vec2(std::cos(heading), std::sin(heading))});
  }
  return movers;
}

// A circle leaving the picture comes back on the other side.
bool Wrap(Vec2& p) {
  const Vec2 before = p;
  if (p.x < 0.0f) p.x += kWidth;
  if (p.x > kWidth) p.x -= kWidth;
  if (p.y < 0.0f) p.y += kHeight;
  if (p.y > kHeight) p.y -= kHeight;
  return p != before;
}

// ---- The engine ----

class BreakablePiece final : public Component {
  PG_COMPONENT(BreakablePiece)
 public:
  PolygonCollider2D* collider = nullptr;
  int* broken = nullptr;
  void OnTriggerEnter2D(const TriggerReport& report) override {
    if (report.otherObject->Layer() != PhysicsLayer::Damage) return;
    ++*broken;
    collider->SetEnabled(false);
  }
};

struct EngineScene {
  explicit EngineScene(int circles) : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {
    physics.SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::Damage, false);
    physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::PolyPiece, false);
    GameObject* picture = world.CreateObject("Picture");
    for (int i = 0; i < kPieces; ++i) {
      GameObject* piece = world.CreateObject("Piece", &picture->GetTransform());
      piece->SetLayer(PhysicsLayer::PolyPiece);
      auto* collider = piece->AddComponent<PolygonCollider2D>();
      collider->IsTrigger = true;
      const auto corners = Triangle(i);
      collider->SetPoints({corners.begin(), corners.end()});
      auto* breakable = piece->AddComponent<BreakablePiece>();
      breakable->collider = collider;
      breakable->broken = &broken;
      pieces.push_back(collider);
    }
    for (const Mover& mover : Movers(circles)) {
      GameObject* area = world.CreateObject("Damage");
      area->SetLayer(PhysicsLayer::Damage);
      area->GetTransform().SetPosition(Vec3(mover.position, 0.0f));
      auto* body = area->AddComponent<Rigidbody2D>();
      body->GravityScale = 0.0f;
      body->SetVelocity(mover.velocity);
      auto* circle = area->AddComponent<CircleCollider2D>();
      circle->IsTrigger = true;
      circle->Radius = kRadius;
      areas.push_back(&area->GetTransform());
    }
    world.Frame(kStep);  // builds every shape
  }

  void Frame() {
    for (Transform* area : areas) {
      Vec2 p(area->Position());
      if (Wrap(p)) area->SetPosition(Vec3(p, 0.0f));
    }
    world.Frame(kStep);
  }

  void Restore() {
    for (PolygonCollider2D* piece : pieces) piece->SetEnabled(true);
  }

  World world;
  PhysicsSystem& physics;
  std::vector<PolygonCollider2D*> pieces;
  std::vector<Transform*> areas;
  int broken = 0;
};

void BM_Engine_Step(benchmark::State& state) {
  EngineScene scene(static_cast<int>(state.range(0)));
  int steps = 0;
  for (auto _ : state) {
    scene.Frame();
    if (++steps % kRestoreEvery == 0) {
      state.PauseTiming();
      scene.Restore();
      state.ResumeTiming();
    }
  }
  state.counters["breaks/step"] = benchmark::Counter(static_cast<double>(scene.broken) / steps);
}
BENCHMARK(BM_Engine_Step)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

constexpr int kReplaceEvery = 30;

// Damage areas as the game makes them: a circle trigger without a body, handed out by the
// pool wherever a shell lands.
struct BodilessAreas {
  BodilessAreas(EngineScene& scene, int count) {
    for (const Mover& mover : Movers(count)) {
      GameObject* area = scene.world.CreateObject("Damage");
      area->SetLayer(PhysicsLayer::Damage);
      area->GetTransform().SetPosition(Vec3(mover.position, 0.0f));
      auto* circle = area->AddComponent<CircleCollider2D>();
      circle->IsTrigger = true;
      circle->Radius = kRadius;
      objects.push_back(area);
    }
    scene.world.Frame(kStep);
  }

  void HandOutAll() {
    for (GameObject* area : objects) {
      area->SetActive(false);
      area->GetTransform().SetPosition(Vec3(Next() * kWidth, Next() * kHeight, 0.0f));
      area->SetActive(true);
    }
  }

  float Next() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  }

  std::vector<GameObject*> objects;
  uint32_t seed = 777;
};

void BM_Engine_BodilessAreas(benchmark::State& state) {
  EngineScene scene(0);
  BodilessAreas areas(scene, static_cast<int>(state.range(0)));
  int steps = 0;
  for (auto _ : state) {
    if (steps % kReplaceEvery == 0) areas.HandOutAll();
    scene.world.Frame(kStep);
    if (++steps % kRestoreEvery == 0) {
      state.PauseTiming();
      scene.Restore();
      scene.world.Frame(kStep);
      state.ResumeTiming();
    }
  }
  state.counters["breaks/step"] = benchmark::Counter(static_cast<double>(scene.broken) / steps);
}
BENCHMARK(BM_Engine_BodilessAreas)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_Engine_PiecesSwitchedOn(benchmark::State& state) {
  EngineScene scene(0);
  BodilessAreas areas(scene, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    for (PolygonCollider2D* piece : scene.pieces) piece->SetEnabled(false);
    scene.world.Frame(kStep);
    state.ResumeTiming();
    scene.Restore();
    scene.world.Frame(kStep);
  }
}
BENCHMARK(BM_Engine_PiecesSwitchedOn)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_Engine_SwitchOff(benchmark::State& state) {
  EngineScene scene(0);
  size_t next = 0;
  for (auto _ : state) {
    scene.pieces[next]->SetEnabled(false);
    if (++next == scene.pieces.size()) {
      state.PauseTiming();
      scene.Restore();
      next = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Engine_SwitchOff)->Unit(benchmark::kNanosecond);

// ---- Bare Box2D, the cheapest way ----

struct BareScene {
  explicit BareScene(int circles) : world(b2Vec2(0.0f, -9.81f)), broken(kPieces, false) {
    b2BodyDef pictureDef;
    picture = world.CreateBody(&pictureDef);
    for (int i = 0; i < kPieces; ++i) {
      const auto corners = Triangle(i);
      const b2Vec2 points[3] = {{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y}};
      b2PolygonShape triangle;
      triangle.Set(points, 3);
      b2FixtureDef def;
      def.shape = &triangle;
      def.isSensor = true;
      def.userData.pointer = static_cast<uintptr_t>(i);
      picture->CreateFixture(&def);
    }
    for (const Mover& mover : Movers(circles)) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = 0.0f;
      def.position.Set(mover.position.x, mover.position.y);
      def.linearVelocity.Set(mover.velocity.x, mover.velocity.y);
      b2Body* body = world.CreateBody(&def);
      b2MassData unit{1.0f, b2Vec2(0.0f, 0.0f), 0.0f};
      body->SetMassData(&unit);
      bodies.push_back(body);
    }
    circle.m_radius = kRadius;
  }

  struct Query final : b2QueryCallback {
    Query(BareScene& s, const b2Transform& t) : scene(s), xf(t) {}
    BareScene& scene;
    const b2Transform& xf;
    bool ReportFixture(b2Fixture* fixture) override {
      const auto index = static_cast<size_t>(fixture->GetUserData().pointer);
      if (scene.broken[index]) return true;
      if (b2TestOverlap(&scene.circle, 0, fixture->GetShape(), 0, xf, scene.picture->GetTransform())) {
        scene.broken[index] = true;
        ++scene.breaks;
      }
      return true;
    }
  };

  void Frame() {
    for (b2Body* body : bodies) {
      Vec2 p(body->GetPosition().x, body->GetPosition().y);
      if (Wrap(p)) body->SetTransform(b2Vec2(p.x, p.y), 0.0f);
    }
    world.Step(kStep, 8, 3);
    for (b2Body* body : bodies) {
      const b2Transform& xf = body->GetTransform();
      b2AABB bounds;
      circle.ComputeAABB(&bounds, xf, 0);
      Query query(*this, xf);
      world.QueryAABB(&query, bounds);
    }
  }

  b2World world;
  b2Body* picture = nullptr;
  std::vector<b2Body*> bodies;
  b2CircleShape circle;
  std::vector<bool> broken;
  int breaks = 0;
};

void BM_BareBox2D_Step(benchmark::State& state) {
  BareScene scene(static_cast<int>(state.range(0)));
  int steps = 0;
  for (auto _ : state) {
    scene.Frame();
    if (++steps % kRestoreEvery == 0) {
      state.PauseTiming();
      scene.broken.assign(kPieces, false);
      state.ResumeTiming();
    }
  }
  state.counters["breaks/step"] = benchmark::Counter(static_cast<double>(scene.breaks) / steps);
}
BENCHMARK(BM_BareBox2D_Step)->Arg(20)->Arg(0)->Unit(benchmark::kMicrosecond);

// Why the engine keeps pieces out of Box2D: with the circles as sensors on dynamic bodies,
// the picture body's contact list holds every nearby pair, and switching one fixture off
// walks all of it.
void BM_Box2D_SetFilterData(benchmark::State& state) {
  BareScene scene(0);
  for (const Mover& mover : Movers(20)) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.position.Set(mover.position.x, mover.position.y);
    b2FixtureDef fixture;
    fixture.shape = &scene.circle;
    fixture.isSensor = true;
    scene.world.CreateBody(&def)->CreateFixture(&fixture);
  }
  scene.world.Step(kStep, 8, 3);
  std::vector<b2Fixture*> fixtures;
  for (b2Fixture* f = scene.picture->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
  b2Filter off;
  off.maskBits = 0;
  const b2Filter on;
  size_t next = 0;
  for (auto _ : state) {
    fixtures[next]->SetFilterData(off);
    if (++next == fixtures.size()) {
      state.PauseTiming();
      for (b2Fixture* f : fixtures) f->SetFilterData(on);
      next = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Box2D_SetFilterData)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pigmenta

int main(int argc, char** argv) {
  pigmenta::SetConsoleLogLevel(pigmenta::LogLevel::Warning);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
