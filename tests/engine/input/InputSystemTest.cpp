/*
 * Feeds hand-built SDL events and injected input to the input system, then reads back touches,
 * mouse buttons and the back key. Events are queued as they arrive and become visible at the next
 * BeginFrame, so the tests alternate between sending input and starting a frame. Raw finger ids
 * are mapped to small slot numbers, and positions are reported in pixels from the bottom left,
 * although SDL measures from the top left.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <SDL_touch.h>

#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {

constexpr int64_t kDevice = 7;

// SDL gives finger positions as fractions of the window, with y growing downwards; a y of 0.25 is
// therefore three quarters of the way up in the results.
SDL_Event FingerEvent(Uint32 type, int64_t device, int64_t finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// Unlike fingers, the mouse is placed in window points. The default source 0 is an ordinary mouse
// rather than one SDL synthesises from touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event KeyDown(SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

// Default metrics: a 540x960 portrait screen at one pixel per point.
class InputSystemTest : public ::testing::Test {
 protected:
  void Down(int64_t finger, float x = 0.5f, float y = 0.5f, int64_t device = kDevice) {
    input.HandleSdlEvent(FingerEvent(SDL_FINGERDOWN, device, finger, x, y));
  }
  void Move(int64_t finger, float x, float y, int64_t device = kDevice) {
    input.HandleSdlEvent(FingerEvent(SDL_FINGERMOTION, device, finger, x, y));
  }
  void Up(int64_t finger, float x = 0.5f, float y = 0.5f, int64_t device = kDevice) {
    input.HandleSdlEvent(FingerEvent(SDL_FINGERUP, device, finger, x, y));
  }
  // Nothing sent since the last call can be read before this one, and phases such as Began or
  // Ended last for one frame.
  void Frame() { input.BeginFrame(); }
  // Lists slots in the order the touches are reported, which is order of arrival and not sorted by
  // slot.
  std::vector<int> Slots() const {
    std::vector<int> slots;
    for (int i = 0; i < input.TouchCount(); ++i) slots.push_back(input.GetTouch(i).fingerId);
    return slots;
  }

  InputSystem input;
};

TEST_F(InputSystemTest, SixtyFourBitFingerIdsTakeSlotsInOrderOfArrival) {
  // These ids do not fit in an int, so the reported fingerId has to be a slot and not the SDL id
  // cut short.
  Down(INT64_MAX - 3);
  Down(INT64_MIN + 1);
  Down(42);
  Down(42, 0.5f, 0.5f, kDevice + 1);  // the same id on another device is another finger
  Frame();
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(InputSystemTest, SlotIsReusedOnlyAfterItsFingerHasEnded) {
  Down(100);
  Down(200);
  Frame();
  Up(100);
  Down(300);  // lands while 100's slot still shows its Ended touch
  Frame();
  // Finger 300 gets slot 2: slot 0 still belongs to the ended touch and slot 1 to finger 200.
  ASSERT_EQ(Slots(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Up(300);
  Frame();
  // Slot 0 has been free since the last frame, so 400 takes it, but it is listed after finger 200,
  // which arrived earlier.
  Down(400);
  Frame();
  EXPECT_EQ(Slots(), (std::vector<int>{1, 0})) << "the lowest free slot goes to the next finger";
}

TEST_F(InputSystemTest, EleventhFingerIsIgnoredForItsWholeLife) {
  for (int64_t finger = 0; finger < 10; ++finger) Down(1000 + finger);
  Down(5000, 0.1f, 0.1f);
  Frame();
  ASSERT_EQ(input.TouchCount(), 10);
  Up(1000);
  // The first frame shows finger 1000 as Ended and the second frees its slot. Only then could the
  // ignored finger wrongly claim it.
  Frame();
  Frame();
  Move(5000, 0.2f, 0.2f);
  Up(5000, 0.2f, 0.2f);
  Frame();
  EXPECT_EQ(input.TouchCount(), 9) << "the ignored finger does not appear when a slot frees";
}

TEST_F(InputSystemTest, PhasesFollowAFingerAcrossFrames) {
  Down(1, 0.5f, 0.5f);
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  Move(1, 0.5f, 0.25f);
  Move(1, 0.6f, 0.25f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // x is 0.6 * 540 = 324 and y is (1 - 0.25) * 960 = 720. The finger began at (270, 480), so the
  // two moves add up to (54, 240).
  EXPECT_EQ(input.GetTouch(0).position, Vec2(324.0f, 720.0f));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(54.0f, 240.0f)) << "moves within a frame add up";
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f));
  Up(1, 0.6f, 0.5f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // The release carries its own position: y goes from 720 to 480, and that movement is reported
  // with the Ended phase.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f, -240.0f));
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

// Applying all of finger 1's events in one frame would hide the press from code that polls once a
// frame. Began is shown first, at 0.1 * 540 = 54, and the later events wait for the next frame.
TEST_F(InputSystemTest, TapShorterThanAFrameIsStillAPressThenARelease) {
  Down(1, 0.1f, 0.9f);
  Move(1, 0.2f, 0.9f);
  Up(1, 0.3f, 0.9f);
  Down(2, 0.9f, 0.9f);  // another finger in the same frame is not held back
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(54.0f, 96.0f));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << "the move and the release arrive in order";
  // The held-back move and release are both applied here, leaving the finger at its last position,
  // 0.3 * 540 = 162.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(162.0f, 96.0f));
  Frame();
  EXPECT_EQ(Slots(), (std::vector<int>{1}));
}

// SDL can mirror touches as mouse events and mouse events as touches, marking each with a special
// source id. Accepting them would count one physical press twice.
TEST_F(InputSystemTest, SyntheticEventsFromTheOtherDeviceAreIgnored) {
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  Down(0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
  Frame();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputSystemTest, MouseButtonsReportHeldPressedAndReleased) {
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
  Frame();
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(1));
  // The window's y of 200 from the top becomes 960 - 200 = 760 from the bottom.
  EXPECT_EQ(input.MousePosition(), Vec2(100.0f, 760.0f));
  Frame();
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 200));
  Frame();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.TouchCount(), 0) << "the mouse is not a touch";
}

// A click that starts and ends between two frames must still be noticed, so the press and release
// flags are kept apart from the held state.
TEST_F(InputSystemTest, ClickWithinOneFrameReadsDownAndUpButNotHeld) {
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1));  // pressed outside the window
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButtonUp(1));
  EXPECT_FALSE(input.GetMouseButton(1));
  // A release with no press before it is not reported.
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // Button numbers outside the known range read as not pressed.
  EXPECT_FALSE(input.GetMouseButton(-1));
  EXPECT_FALSE(input.GetMouseButtonDown(3));
}

// Once focus is lost the releases may never arrive, so the input system ends held fingers and
// buttons itself. Without that they would stay down.
TEST_F(InputSystemTest, LosingFocusCancelsFingersAndReleasesButtons) {
  Down(1);
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleSdlEvent(focus);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  // The finger is already cancelled, so this must neither bring it back nor report a second
  // ending.
  Up(1);  // the late release of a cancelled finger changes nothing
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputSystemTest, BackKeyIsEscapeOrAndroidBackOncePerPress) {
  input.HandleSdlEvent(KeyDown(SDL_SCANCODE_ESCAPE));
  Frame();
  EXPECT_TRUE(input.BackPressedThisFrame());
  Frame();
  EXPECT_FALSE(input.BackPressedThisFrame());
  input.HandleSdlEvent(KeyDown(SDL_SCANCODE_ESCAPE, 1));  // auto-repeat while held
  input.HandleSdlEvent(KeyDown(SDL_SCANCODE_SPACE));
  Frame();
  EXPECT_FALSE(input.BackPressedThisFrame());
  input.HandleSdlEvent(KeyDown(SDL_SCANCODE_AC_BACK));
  Frame();
  EXPECT_TRUE(input.BackPressedThisFrame());
}

// Injected y grows upwards, opposite to SDL finger events, so 0.25 gives 0.25 * 960 = 240 with no
// flip.
TEST_F(InputSystemTest, InjectedTouchesUseViewportCoordinatesFromTheBottomLeft) {
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Began, {0.5f, 0.25f}, 0));
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(270.0f, 240.0f));
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Moved, {0.5f, 0.0f}, 0));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0.0f, -240.0f));
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Ended, {0.5f, 0.0f}, 0));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputSystemTest, InjectedFingerKeepsItsNumberWhenThatSlotIsFree) {
  Down(99);  // a real finger holds slot 0
  Frame();
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Began, {0.1f, 0.1f}, 3));
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Began, {0.1f, 0.1f}, 0));
  Frame();
  // Finger 3 gets the slot of its own number. Finger 0 finds its slot taken by the real finger and
  // falls back to the lowest free one, 1.
  EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 1}));
}

TEST_F(InputSystemTest, InjectionRefusesWhatNoFingerCouldDo) {
  struct Case {
    const char* name;
    TouchPhase phase;
    Vec2 viewport;
    int finger;
  };
  // No frame follows yet, so finger 1 is down only in the queue. The second-down case below must
  // be refused on the strength of that queued press.
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Began, {0.5f, 0.5f}, 1));
  const Case cases[] = {
      {"finger below 0", TouchPhase::Began, {0.5f, 0.5f}, -1},
      {"finger above 9", TouchPhase::Began, {0.5f, 0.5f}, 10},
      {"position not a number", TouchPhase::Began, {std::nanf(""), 0.5f}, 0},
      {"move of a finger not down", TouchPhase::Moved, {0.5f, 0.5f}, 2},
      {"up of a finger not down", TouchPhase::Ended, {0.5f, 0.5f}, 2},
      {"second down, still queued", TouchPhase::Began, {0.5f, 0.5f}, 1},
      {"stationary", TouchPhase::Stationary, {0.5f, 0.5f}, 1},
  };
  for (const Case& c : cases) {
    // Each refusal must return false and log exactly one warning, so the capture is renewed for
    // each case.
    LogCapture log;
    EXPECT_FALSE(input.InjectTouch(c.phase, c.viewport, c.finger)) << c.name;
    EXPECT_EQ(log.Count("[Warning] touch input:"), 1) << c.name;
  }
  Frame();
  // The release is accepted but not yet applied, so the move after it has to be judged against the
  // queue, not the touches now visible.
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Ended, {0.5f, 0.5f}, 1));
  EXPECT_FALSE(input.InjectTouch(TouchPhase::Moved, {0.5f, 0.5f}, 1)) << "released while still queued";
}

TEST_F(InputSystemTest, InjectedBackKeyTakesTheSamePath) {
  EXPECT_TRUE(input.InjectKey("back"));
  {
    LogCapture log;
    EXPECT_FALSE(input.InjectKey("menu"));
    EXPECT_TRUE(log.Contains("[Warning] key input: unknown key \"menu\""));
  }
  // The refused key left nothing behind; the accepted one shows at the next frame, as a real key
  // press does.
  Frame();
  EXPECT_TRUE(input.BackPressedThisFrame());
}

TEST_F(InputSystemTest, PositionsAreDrawablePixelsInsideTheLetterbox) {
  // A 960x540-point window at 2x density showing the 9:16 game: the screen is 607x1080
  // pixels with bars of 656 pixels left and right.
  input.SetScreenMetrics(ScreenMetrics::Make(960, 540, 1920, 1080, 540, 960));
  input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 135));
  Down(1, 0.5f, 0.75f);
  Frame();
  // The mouse at (480, 135) points is (960, 270) pixels at 2x. Taking off the left bar gives 960 -
  // 656 = 304, and flipping y gives 1080 - 270 = 810.
  EXPECT_EQ(input.MousePosition(), Vec2(304.0f, 810.0f));
  // The finger's fractions cover the whole window, bars included: 0.5 * 1920 - 656 = 304 and (1 -
  // 0.75) * 1080 = 270.
  EXPECT_EQ(input.GetTouch(0).position, Vec2(304.0f, 270.0f));
  ASSERT_TRUE(input.InjectTouch(TouchPhase::Began, {1.0f, 1.0f}, 5));
  Frame();
  // Injected fractions cover only the game screen, so (1, 1) is its top right corner and no bar is
  // subtracted. Index 1 is the second touch listed, not finger 5.
  EXPECT_EQ(input.GetTouch(1).position, Vec2(607.0f, 1080.0f));
}

}  // namespace
}  // namespace pigmenta
