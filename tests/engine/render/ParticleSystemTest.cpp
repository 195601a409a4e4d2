// Particle effects: bursts and cycles, colours from a gradient, and plane collisions
// reported with their world intersection points.

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Steps particle systems by hand and checks how many particles live, how they are drawn and where
// they hit planes. The tests call Simulate with chosen time steps instead of running world frames,
// so counts and positions can be worked out on paper. Each test builds an emitter with no spread
// and no random ranges, adds bursts, a rate or an explicit Emit, and then reads counts, collision
// events or the quads from AppendGeometry. The fixture's World creates the emitters and planes,
// and the tests use them through plain pointers.
class ParticleSystemTest : public ::testing::Test {
 protected:
  // An emitter at `position` shooting every particle straight down at 10 units/s.
  ParticleSystem* MakeDownwardEmitter(Vec3 position, SimulationSpace space = SimulationSpace::World) {
    GameObject* object = world.CreateObject("VFXDebris");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles({90, 0, 0});  // +z (the cone's axis) turns to -y
    auto* ps = object->AddComponent<ParticleSystem>();
    // The zeros leave the cone without spread, so every particle follows the same vertical line
    // and the tests can predict its x and z.
    ps->EmitterShape = {ParticleShape::Cone, 0.0f, 0.0f};
    // Equal ends turn each random range into a constant. Later sums rely on these values: 10
    // units/s, 5 s of life, and a size of 0.5, which is a radius of 0.25.
    ps->StartSpeed = {10, 10};
    ps->StartLifetime = {5, 5};
    ps->StartSize = {0.5f, 0.5f};
    // With no steady rate, particles come only from bursts or Emit unless a test sets one.
    ps->RateOverTime = 0;
    ps->Space = space;
    return ps;
  }

  GameObject* MakePlane(Vec3 point, Vec3 eulerDegrees = {0, 0, 0}) {
    GameObject* plane = world.CreateObject("SplatCollisionPlane");
    plane->GetTransform().SetPosition(point);
    plane->GetTransform().SetEulerAngles(eulerDegrees);
    return plane;
  }

  World world;
};

TEST_F(ParticleSystemTest, BurstFiresOnceAtTheStartOfAPlay) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->Looping = false;
  ps->Duration = 1.0f;
  ps->StartLifetime = {0.5f, 0.5f};
  ps->Bursts = {{0.0f, 30}};
  EXPECT_TRUE(ps->IsEmitting());  // played when enabled
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 30);
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 30);
  ps->Simulate(0.5f);  // their lifetime is over
  EXPECT_EQ(ps->ParticleCount(), 0);
  // No particle is left at 0.7 s, but the system still counts as alive because its 1 s play has
  // not ended.
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.4f);  // past the duration
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->Duration = 0.5f;
  ps->Bursts = {{0.0f, 5}, {0.25f, 1}};
  for (int i = 0; i < 6; ++i) ps->Simulate(0.2f);  // 1.2 s: cycles starting at 0, 0.5, 1.0
  // The burst at 0 fires at 0, 0.5 and 1.0 s, and the one at 0.25 fires at 0.25 and 0.75 s; its
  // third turn, at 1.25 s, is not reached. That makes 15 + 2 = 17, all still living thanks to the
  // 5 s lifetime.
  EXPECT_EQ(ps->ParticleCount(), 3 * 5 + 2);
  EXPECT_TRUE(ps->IsEmitting());
  EXPECT_NEAR(ps->PlaybackTime(), 0.2f, 1e-4f);
}

TEST_F(ParticleSystemTest, RateAndCapLimitEmission) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->RateOverTime = 100;
  ps->MaxParticles = 20;
  ps->Simulate(0.05f);
  EXPECT_EQ(ps->ParticleCount(), 5);
  // A full second at this rate would add 100 particles; the cap stops the total at 20.
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, DisablingDropsParticlesAndEnablingPlaysAfresh) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->Bursts = {{0.0f, 4}};
  ps->Simulate(0.1f);
  ps->GetGameObject().SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  ps->GetGameObject().SetActive(true);
  // The burst sits at time 0, so it can fire again only if enabling restarts the playback. Four,
  // not eight, also shows that the old particles did not come back.
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->ParticleCount(), 4);
  ps->Stop();
  EXPECT_EQ(ps->ParticleCount(), 4);  // they run out on their own
  ps->Stop(true);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StartColourComesFromTheGradient) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->StartColor.Mode = ColorMode::RandomColor;
  ps->StartColor.GradientMax = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
  ps->Bursts = {{0.0f, 50}};
  ps->Simulate(0.01f);
  DynamicGeometry geometry;
  ps->AppendGeometry(RenderView{}, geometry);
  // Each particle is one quad of four vertices: 50 * 4 = 200.
  ASSERT_EQ(geometry.vertices.size(), 200u);
  bool sawRed = false;
  bool sawBlue = false;
  for (const Vertex& v : geometry.vertices) {
    EXPECT_EQ(v.color.g, 0);
    // Between pure red and pure blue the two channels add up to 255; rounding each to a byte can
    // shift the sum by one.
    EXPECT_NEAR(int(v.color.r) + int(v.color.b), 255, 1);
    sawRed |= v.color.r > 200;
    sawBlue |= v.color.b > 200;
  }
  // Both ends must turn up, or a fixed pick from the gradient would pass too. Above 200 covers
  // roughly the outer fifth at each end, which 50 random picks are very unlikely to miss.
  EXPECT_TRUE(sawRed && sawBlue);
}

TEST_F(ParticleSystemTest, SizeOverLifetimeShrinksTheQuads) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  ps->StartLifetime = {1, 1};
  ps->StartSize = {2, 2};
  ps->SizeOverLifetime = Curve::Linear(1.0f, 0.0f);
  ps->Emit(1);
  ps->Simulate(0.5f);
  DynamicGeometry geometry;
  ps->AppendGeometry(RenderView{}, geometry);
  ASSERT_EQ(geometry.vertices.size(), 4u);
  // Halfway through its life the particle has size 2 * 0.5 = 1. Vertices 0 and 2 are opposite
  // corners, so their distance is the diagonal of a unit square.
  EXPECT_NEAR(glm::distance(geometry.vertices[0].position, geometry.vertices[2].position), std::sqrt(2.0f), 1e-4f);
}

struct CollisionCase {
  const char* name;
  SimulationSpace space;
  float radiusScale;
};
// gtest prints a case by its name, not as raw bytes.
inline void PrintTo(const CollisionCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class PlaneCollision : public ParticleSystemTest, public ::testing::WithParamInterface<CollisionCase> {};

// Falling from y = 0 at x = 1 onto the plane y = -2: the report gives the point on the
// plane where the particle touched it, whatever its radius and simulation space.
TEST_P(PlaneCollision, ReportsEachCollisionWithItsIntersectionPoint) {
  ParticleSystem* ps = MakeDownwardEmitter({1, 0, 0}, GetParam().space);
  GameObject* plane = MakePlane({0, -2, 0});
  ps->Collision.Enabled = true;
  ps->Collision.Planes = {plane};
  ps->Collision.Bounce = 0.5f;
  // Losing a quarter of their life leaves the particles alive after the hit, so the bounce can be
  // measured further down.
  ps->Collision.LifetimeLoss = 0.25f;
  ps->Collision.RadiusScale = GetParam().radiusScale;
  ps->Bursts = {{0.0f, 3}};
  std::vector<ParticleCollisionEvent> reported;
  int objectReports = 0;
  ps->Collided.AddOwned(plane, [&](const ParticleCollisionEvent& e) { reported.push_back(e); });
  ps->CollidedWith.AddOwned(plane, [&](GameObject& other) {
    EXPECT_EQ(&other, plane);
    ++objectReports;
  });
  ps->Simulate(0.01f);  // born at the emitter
  // The fall of 2 units takes 0.2 s, about 10 steps; 30 is only a limit so that a missed plane
  // ends the loop. Stopping at the first report keeps that step's events available for the checks
  // below.
  for (int i = 0; i < 30 && reported.empty(); ++i) ps->Simulate(0.02f);
  ASSERT_EQ(reported.size(), 3u);
  // Three particles hit in one step, yet the plane is reported as an object just once.
  EXPECT_EQ(objectReports, 1);
  for (const ParticleCollisionEvent& e : reported) {
    EXPECT_NEAR(e.Intersection.x, 1.0f, 1e-4f);
    // With a radius of 0.25 the particle's centre is at -1.75 on contact, but the reported point
    // must lie on the plane itself.
    EXPECT_NEAR(e.Intersection.y, -2.0f, 1e-4f);
    EXPECT_NEAR(e.Intersection.z, 0.0f, 1e-4f);
    EXPECT_NEAR(e.Normal.y, 1.0f, 1e-5f);
    // The event carries the speed of arrival, not the halved speed after the bounce.
    EXPECT_NEAR(e.Velocity.y, -10.0f, 1e-3f);
    EXPECT_EQ(e.Other, plane);
  }
  std::vector<ParticleCollisionEvent> fetched;
  EXPECT_EQ(ps->GetCollisionEvents(*plane, fetched), 3);
  // Bounced at half speed; the next step moves them up, away from the plane.
  ps->Simulate(0.02f);
  // The list covers the latest step only, so a step without contact empties it.
  EXPECT_TRUE(ps->CollisionEvents().empty());
  DynamicGeometry geometry;
  ps->AppendGeometry(RenderView{}, geometry);
  ASSERT_FALSE(geometry.vertices.empty());
  const float radius = 0.25f * GetParam().radiusScale;
  const float centreY = (geometry.vertices[0].position.y + geometry.vertices[2].position.y) * 0.5f;
  // The centre starts from its contact height and rises 5 * 0.02 = 0.1 in one step: -1.65 with the
  // full radius, -1.9 for a point particle. The sum has no term for the rest of the impact step,
  // so motion resumes only in the following one.
  EXPECT_NEAR(centreY, -2.0f + radius + 5.0f * 0.02f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, PlaneCollision,
                         ::testing::Values(CollisionCase{"WorldPointParticles", SimulationSpace::World, 0.0f},
                                           CollisionCase{"WorldWithRadius", SimulationSpace::World, 1.0f},
                                           CollisionCase{"LocalWithRadius", SimulationSpace::Local, 1.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ParticleSystemTest, TiltedPlaneIntersectionLiesOnThePlane) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  GameObject* plane = MakePlane({0, -3, 0}, {0, 0, 30});  // normal tilted 30 degrees
  ps->Collision = {true, {plane}, 0.0f, 1.0f, 0.0f, 0.0f};
  ps->Emit(1);
  for (int i = 0; i < 40 && ps->CollisionEvents().empty(); ++i) ps->Simulate(0.02f);
  ASSERT_EQ(ps->CollisionEvents().size(), 1u);
  const ParticleCollisionEvent& e = ps->CollisionEvents()[0];
  EXPECT_NEAR(glm::dot(e.Intersection - Vec3(0, -3, 0), e.Normal), 0.0f, 1e-4f);
  // The plane is tilted about its own origin, which lies straight below the emitter, so the hit
  // stays at x = 0 despite the slope.
  EXPECT_NEAR(e.Intersection.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, LifetimeLossEndsParticlesOnImpact) {
  ParticleSystem* ps = MakeDownwardEmitter({0, 0, 0});
  GameObject* plane = MakePlane({0, -1, 0});
  ps->Collision = {true, {plane}, 0.0f, 0.0f, 1.0f, 0.0f};
  ps->Emit(5);
  // These steps cover 0.4 s, or 4 units of fall, well past the plane 1 unit down but far short of
  // the 5 s lifetime. Only the impact can have ended the particles.
  for (int i = 0; i < 20; ++i) ps->Simulate(0.02f);
  EXPECT_EQ(ps->ParticleCount(), 0);
  // An inactive or destroyed plane stops nothing.
  plane->SetActive(false);
  ps->Emit(1);
  for (int i = 0; i < 20; ++i) ps->Simulate(0.02f);
  EXPECT_EQ(ps->ParticleCount(), 1);
}

}  // namespace
}  // namespace pigmenta
