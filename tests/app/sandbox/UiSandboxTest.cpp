// The ui sandbox: the toolkit's demo panel builds from the real bundle, draws without a
// problem line, pops open, answers its close button, and batches its draws.

#include <gtest/gtest.h>

#include "app/sandbox/SandboxRegistry.h"
#include "engine/content/ContentBundles.h"
#include "engine/content/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

class UiSandboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.width = 540;
    options.height = 960;
    options.headless = true;
    window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    ContentBundlesOptions bundleOptions;
    // If no data folder is found, dataDir keeps the default from ContentBundlesOptions.
    if (auto folder = FindShippedDataFolder(DefaultDataFolderSearch())) bundleOptions.dataDir = *folder;
    // The bundles are added before UIAssets, which receives a pointer to them.
    auto& bundles = world->Services().Add(std::make_unique<ContentBundles>(bundleOptions));
    auto& assets = world->Services().Add(std::make_unique<UIAssets>(&bundles));
    ui = &world->AddSystem(std::make_unique<UISystem>());
    // Matches the window's 540 x 960, so layout and pointer positions share one size.
    ui->SetScreenSize({540, 960});
    world->AddSystem(std::make_unique<TweenSystem>(*world));
    // Has to come before UIRenderer, which is built with this system's shaders.
    auto& render = world->AddSystem(std::make_unique<RenderSystem>(*window));
    uiRenderer = &world->AddSystem(std::make_unique<UIRenderer>(*window, assets, render.Shaders()));
  }
  void TearDown() override {
    world.reset();
    window.reset();
  }
  void Run(double seconds) {
    // The small slack absorbs rounding in the summed steps: Run(1.0) is meant to be 50 frames, and
    // a sum landing just under 1.0 would otherwise add a 51st.
    for (double t = 0; t < seconds - 1e-9; t += 0.02) world->Frame(0.02);
  }
  // Needs a started ui scene, since the object found by name is used without a null check.
  float WindowScale() { return world->Find("Window")->GetTransform().LocalScale().x; }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  UISystem* ui = nullptr;
  UIRenderer* uiRenderer = nullptr;
};

TEST_F(UiSandboxTest, PanelPopsOpenDrawsInFewBatchesAndClosesOnItsButton) {
  LogCapture capture;
  ASSERT_TRUE(StartSandbox(*world, "ui"));
  // Gives the opening tween a full second, so the scale is read at rest and not halfway.
  Run(1.0);
  EXPECT_NEAR(WindowScale(), 1.0f, 1e-3);
  const UIRenderStats stats = uiRenderer->Stats();
  // More than 40 graphics also keeps the next check meaningful: with 41, the halved limit is 20,
  // so at most 19 draws pass.
  EXPECT_GT(stats.graphics, 40);
  // Sprites of one texture each, text of one atlas: far fewer draws than graphics.
  EXPECT_LT(stats.drawCalls, stats.graphics / 2);
  for (const std::string& line : capture.Lines()) EXPECT_EQ(line.find("[ERROR]"), std::string::npos) << line;

  // Read after the panel has settled, because the button's world position moves while the window
  // scales.
  const Vec3 close = world->Find("Close")->GetComponent<RectTransform>()->WorldCenter();
  // Down and Up share pointer 0 and one position, with no frame between them, which makes a click
  // on the button.
  ui->ProcessPointer(*world, 0, PointerPhase::Down, Vec2(close));
  ui->ProcessPointer(*world, 0, PointerPhase::Up, Vec2(close));
  Run(0.5);
  // The closed panel comes to rest at 0.7 of its size, not at zero.
  EXPECT_NEAR(WindowScale(), 0.7f, 1e-3);
}

}  // namespace
}  // namespace pigmenta
