// Steps that deliver reports must not allocate once warm, and a replayed scenario must give
// the same result bit for bit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/physics/PhysicsTestWorld.h"

namespace {
// Counts allocations made while a test asks for it; otherwise the global operator new
// behaves as usual.
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Every plain form is replaced together, so memory from any of them (the standard library's
// nothrow buffers included) is freed by the matching one of ours; replacing only some makes
// AddressSanitizer see a new/free mismatch in unrelated tests of this program. GCC pairs the
// replacement delete's free() with the library's operator new and warns; here both are ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
void* CountedAllocate(std::size_t size) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace
void* operator new(std::size_t size) {
  if (void* p = CountedAllocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAllocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace pigmenta::test {
namespace {

class Breaker final : public Component {
  PG_COMPONENT(Breaker)
 public:
  Collider2D* collider = nullptr;
  int hits = 0;
  void OnTriggerEnter2D(const TriggerReport& /*report*/) override {
    ++hits;
    collider->SetEnabled(false);
  }
};

// A 5 m x 2.5 m picture of 400 triangles with four circles sweeping across it.
struct Sweep {
  explicit Sweep(PhysicsTestWorld& w) : t(w) {
    t.physics.SetLayerCollision(PhysicsLayer::Damage, PhysicsLayer::Damage, false);
    t.physics.SetLayerCollision(PhysicsLayer::PolyPiece, PhysicsLayer::PolyPiece, false);  // as the game has it
    for (int cell = 0; cell < 200; ++cell) {
      const Vec2 origin(0.25f * static_cast<float>(cell % 20), 0.25f * static_cast<float>(cell / 20));
      for (int half = 0; half < 2; ++half) {
        PolygonCollider2D* piece = t.Piece("piece", origin);
        if (half == 1) piece->SetPoints({{0.25f, 0}, {0.25f, 0.25f}, {0, 0.25f}});
        auto* breaker = piece->GetGameObject().AddComponent<Breaker>();
        breaker->collider = piece;
        breakers.push_back(breaker);
      }
    }
    for (int i = 0; i < 4; ++i) {
      CircleCollider2D* area = t.DamageArea("area", {0.0f, 0.6f * static_cast<float>(i)}, 0.4f);
      area->AttachedRigidbody()->SetVelocity({3.0f, 0.3f});
      areas.push_back(area->AttachedRigidbody());
    }
  }

  // One pass across and back to the start, then the picture made whole again.
  void Pass() {
    for (Rigidbody2D* area : areas) {
      Vec3 p = area->GetTransform().Position();
      area->GetTransform().SetPosition({-0.5f, std::fmod(p.y, 2.5f), 0.0f});
    }
    t.Steps(100);
  }
  void Restore() {
    for (Breaker* breaker : breakers) breaker->collider->SetEnabled(true);
  }
  int Hits() const {
    int hits = 0;
    for (const Breaker* breaker : breakers) hits += breaker->hits;
    return hits;
  }

  PhysicsTestWorld& t;
  std::vector<Breaker*> breakers;
  std::vector<Rigidbody2D*> areas;
};

TEST(WarmStep, DeliveringReportsAllocatesNothing) {
  PhysicsTestWorld t;
  Sweep sweep(t);
  for (int i = 0; i < 3; ++i) {
    sweep.Pass();
    sweep.Restore();
  }
  const int hitsBefore = sweep.Hits();
  gAllocations = 0;
  gCounting = true;
  sweep.Pass();
  gCounting = false;
  EXPECT_GT(sweep.Hits() - hitsBefore, 100);
  EXPECT_EQ(gAllocations, 0);
}

// Everything physics decides, as bits: positions, velocities and who broke when.
uint64_t Replay() {
  PhysicsTestWorld t;
  Sweep sweep(t);
  t.Wall("floor", {2.5f, -1.0f}, {10.0f, 0.5f});
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < 5; ++i) {
    Rigidbody2D* ball = t.Ball("ball", {0.5f + static_cast<float>(i), 4.0f + 0.3f * static_cast<float>(i)}, 0.2f);
    ball->GetGameObject().GetComponent<CircleCollider2D>()->SetBounciness(0.6f);
    balls.push_back(ball);
  }
  uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  sweep.Pass();
  sweep.Restore();
  sweep.Pass();
  for (Rigidbody2D* ball : balls) {
    const Vec3 p = ball->GetTransform().Position();
    mix(&p, sizeof(p));
    mix(&ball->Velocity, sizeof(ball->Velocity));
  }
  for (const Breaker* breaker : sweep.breakers) mix(&breaker->hits, sizeof(breaker->hits));
  return hash;
}

TEST(WarmStep, AReplayedScenarioEndsTheSameBitForBit) {
  const uint64_t first = Replay();
  EXPECT_EQ(Replay(), first);
}

}  // namespace
}  // namespace pigmenta::test
