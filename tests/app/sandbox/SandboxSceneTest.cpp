// Every sandbox scene builds headless, draws, and logs no problem; unknown names are refused.

#include <gtest/gtest.h>

#include "app/sandbox/CollisionMarks.h"
#include "app/sandbox/SandboxRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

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
    render = &world->AddSystem(std::make_unique<RenderSystem>(*window));
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
};

TEST_P(SandboxSceneTest, BuildsAndDrawsWithoutProblems) {
  LogCapture capture;
  ASSERT_TRUE(StartSandbox(*world, GetParam()));
  for (int i = 0; i < 60; ++i) world->Frame(0.02);
  EXPECT_GT(render->Stats().drawCalls, 0);
  EXPECT_EQ(render->Stats().cameras, 1);
  for (const std::string& line : capture.Lines()) {
    EXPECT_EQ(line.find("[ERROR]"), std::string::npos) << line;
    EXPECT_EQ(line.find("[Warning]"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SandboxSceneTest, ::testing::Values("mesh", "gradient", "sprites", "lines", "particles", "render"),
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
  EXPECT_LE(render->Stats().drawCalls, 2);
}

TEST(SandboxRegistryTest, UnknownSceneIsRefusedWithTheKnownNames) {
  World world;
  LogCapture capture;
  EXPECT_FALSE(StartSandbox(world, "no-such-scene"));
  std::string known;
  for (const SandboxScene& scene : SandboxScenes()) known += (known.empty() ? "" : ", ") + std::string(scene.name);
  EXPECT_TRUE(capture.Contains("unknown sandbox scene no-such-scene (known: " + known + ")"));
  EXPECT_NE(known.find("render"), std::string::npos);
  EXPECT_EQ(FindSandboxScene("list"), nullptr);
}

}  // namespace
}  // namespace pigmenta
