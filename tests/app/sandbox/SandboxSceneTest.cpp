// Every sandbox scene builds headless, draws, and logs no problem; unknown names are refused.

#include <gtest/gtest.h>

#include "app/sandbox/CollisionMarks.h"
#include "app/sandbox/DamageAreaPool.h"
#include "app/sandbox/SandboxDamage.h"
#include "app/sandbox/SandboxPicture.h"
#include "app/sandbox/SandboxRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

// The scene name comes in through GetParam(), which works in the TEST_P case alone; the TEST_F
// cases share the same window and world but pass their scene name themselves.
class SandboxSceneTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 270;
    options.height = 480;
    options.headless = true;
    window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    world->AddSystem(std::make_unique<PhysicsSystem>());  // as the app has it
    // The world owns the system; the raw pointer lets a test read draw statistics and is good only
    // as long as the world lives.
    render = &world->AddSystem(std::make_unique<RenderSystem>(*window));
  }
  void TearDown() override {
    // The world goes first because its RenderSystem was built on a reference to the window.
    world.reset();
    window.reset();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
};

TEST_P(SandboxSceneTest, BuildsAndDrawsWithoutProblems) {
  // Capturing starts before the scene is built, so a problem logged during building fails the test
  // just as one logged while drawing does.
  LogCapture capture;
  ASSERT_TRUE(StartSandbox(*world, GetParam()));
  // 60 frames of 0.02 s make 1.2 s of scene time.
  for (int i = 0; i < 60; ++i) world->Frame(0.02);
  EXPECT_GT(render->Stats().drawCalls, 0);
  EXPECT_EQ(render->Stats().cameras, 1);
  for (const std::string& line : capture.Lines()) {
    EXPECT_EQ(line.find("[ERROR]"), std::string::npos) << line;
    EXPECT_EQ(line.find("[Warning]"), std::string::npos) << line;
  }
}

// The lambda turns the scene name into the end of the test's name, as in
// BuildsAndDrawsWithoutProblems/mesh. GoogleTest accepts letters, digits and underscores there, so
// a scene name with a hyphen would need converting first.
INSTANTIATE_TEST_SUITE_P(Scenes, SandboxSceneTest, ::testing::Values("mesh", "gradient", "sprites", "lines", "particles", "render", "physics"),
                         [](const auto& param) { return param.param; });

TEST_F(SandboxSceneTest, ParticlesSceneMarksCollisions) {
  ASSERT_TRUE(StartSandbox(*world, "particles"));
  for (int i = 0; i < 100; ++i) world->Frame(0.02);
  const auto* marks = world->FindObjectOfType<CollisionMarks>();
  ASSERT_NE(marks, nullptr);
  EXPECT_GT(marks->MarkCount(), 10);
}

TEST_F(SandboxSceneTest, PictureOfPiecesIsOneBatch) {
  ASSERT_TRUE(StartSandbox(*world, "mesh"));
  world->Frame(0.02);
  // The artwork, and all 480 pieces in one persistent batch.
  EXPECT_EQ(render->Stats().staticMembers, 480);
  // One draw for the artwork and one for the batch; pieces drawn singly would push this into the
  // hundreds.
  EXPECT_LE(render->Stats().drawCalls, 2);
}

// Damage areas without bodies, handed out by the pool, break pieces without bodies.
TEST_F(SandboxSceneTest, PhysicsSceneBreaksPiecesWithBodilessAreas) {
  ASSERT_TRUE(StartSandbox(*world, "physics"));
  // 150 frames of 0.02 s give the pool 3 s to hand out areas and the areas time to break pieces.
  for (int i = 0; i < 150; ++i) world->Frame(0.02);
  const auto* pool = world->FindObjectOfType<DamageAreaPool>();
  const auto* picture = world->FindObjectOfType<SandboxPicture>();
  ASSERT_NE(pool, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(pool->HandedOut(), 10);
  EXPECT_GT(picture->BrokenTotal(), 20);
  // Sums the hits over the pool's areas. Two areas over one piece add 2 hits but 1 break, so the
  // sum may exceed the broken total but never fall below it.
  int hits = 0;
  for (const Ref<SandboxDamage>& ref : pool->Areas) {
    const SandboxDamage* area = ref.Get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetGameObject().GetComponent<Rigidbody2D>(), nullptr);
    hits += area->PiecesHit();
  }
  // Both sides of each pair hear of it; a piece breaks once however many areas it is under.
  EXPECT_GE(hits, picture->BrokenTotal());
}

TEST(SandboxRegistryTest, UnknownSceneIsRefusedWithTheKnownNames) {
  World world;
  LogCapture capture;
  EXPECT_FALSE(StartSandbox(world, "no-such-scene"));
  std::string known;
  // The expected list is built from the registry in its own order, joined by ", ", so adding a
  // scene does not break this test.
  for (const SandboxScene& scene : SandboxScenes()) known += (known.empty() ? "" : ", ") + std::string(scene.name);
  EXPECT_TRUE(capture.Contains("unknown sandbox scene no-such-scene (known: " + known + ")"));
  // Guards the check above: with an empty registry, an empty list would match as well.
  EXPECT_NE(known.find("render"), std::string::npos);
  EXPECT_EQ(FindSandboxScene("list"), nullptr);
}

}  // namespace
}  // namespace pigmenta
