#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/input/InputSystem.h"

namespace pigmenta {
namespace {

// The headless window: SDL's offscreen driver with a real GLES context.
class HeadlessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.headless = true;
    window = Window::Create(options);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    window.reset();
    SDL_Quit();
  }

  static void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
  }
  static void PushKey(SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }

  std::unique_ptr<Window> window;
};

TEST_F(HeadlessWindowTest, OpensPortraitWithTheScreenFillingTheDrawable) {
  EXPECT_EQ(window->DrawableWidth(), 540);
  EXPECT_EQ(window->DrawableHeight(), 960);
  EXPECT_EQ(window->Screen(), (ScreenRect{0, 0, 540, 960}));
  const PixelImage image = window->ReadPixels();
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
}

TEST_F(HeadlessWindowTest, MinimiseAndRestoreBecomePauseAndResume) {
  window->PollEvents();  // whatever SDL queued at start-up
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvents events = window->PollEvents();
  EXPECT_TRUE(events.paused);
  EXPECT_FALSE(events.resumed);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  events = window->PollEvents();
  EXPECT_TRUE(events.resumed);
  EXPECT_FALSE(events.paused);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(window->PollEvents().quitRequested);
}

TEST_F(HeadlessWindowTest, HandsInputEventsToTheInputSystemWithItsGeometry) {
  InputSystem input;
  input.SetScreenMetrics(ScreenMetrics::Make(10, 10, 10, 10, 1, 1));  // stale: the poll replaces it
  window->PollEvents(&input);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  SDL_PushEvent(&finger);
  PushKey(SDL_SCANCODE_ESCAPE);
  PushKey(SDL_SCANCODE_F11);  // the window's own key
  window->PollEvents(&input);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(270.0f, 720.0f));
  EXPECT_TRUE(input.BackPressedThisFrame());
  EXPECT_FALSE(window->IsFullscreen()) << "headless has no fullscreen";
}

TEST_F(HeadlessWindowTest, MinimisingCancelsTheFingersThatAreDown) {
  InputSystem input;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  SDL_PushEvent(&finger);
  window->PollEvents(&input);
  input.BeginFrame();
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(window->PollEvents(&input).paused);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace pigmenta

namespace pigmenta {
namespace {

// After a resize, Mesa rebuilds the offscreen surface on the next GL calls and keeps
// allocations from it that leak checks cannot attribute (they are freed from an unloaded
// module); they are not ours, so that part of the test runs outside the leak check.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

// A windowed (not headless) window, on whatever video driver the tests run with (the
// offscreen one here): F11 and letterboxing.
TEST(DesktopWindowTest, F11TogglesFullscreenAndResizingLetterboxes) {
  WindowOptions options;
  std::unique_ptr<Window> window = Window::Create(options);
  ASSERT_NE(window, nullptr);
  window->PollEvents();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&key);
  window->PollEvents();
  EXPECT_TRUE(window->IsFullscreen());
  SDL_PushEvent(&key);
  window->PollEvents();
  EXPECT_FALSE(window->IsFullscreen());

  // Dragged to a landscape shape: the game keeps its portrait screen, centred.
  [[maybe_unused]] const DriverAllocations resizedSurface;
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 960, 540);
  const WindowEvents events = window->PollEvents();
  EXPECT_TRUE(events.resized);
  EXPECT_EQ(window->DrawableWidth(), 960);
  EXPECT_EQ(window->Screen(), (ScreenRect{328, 0, 303, 540}));
  const PixelImage image = window->ReadPixels();
  EXPECT_EQ(image.width, 303);
  EXPECT_EQ(image.height, 540);
  window->Present();  // paints the bars without disturbing GL state
  window.reset();
  SDL_Quit();
}

}  // namespace
}  // namespace pigmenta
