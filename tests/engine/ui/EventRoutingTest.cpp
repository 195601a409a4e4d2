/*
 * Checks which UI element a touch or a wheel turn reaches and what comes of it: raycasts, button
 * clicks, dragging and wheel scrolling. The fixture builds boxes and buttons on a canvas, and a
 * frame is run so that they are laid out before pointer events are fed straight into the UISystem.
 * Buttons made by the fixture report into one shared click counter. The wheel tests add an
 * InputSystem and inject notches there, so these travel through the world's frames before the
 * scroll view sees them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace pigmenta {
namespace {

// A plain rectangle that takes touches: the smallest graphic.
struct Box : Graphic {
  PG_COMPONENT(Box)
};

class EventRoutingTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the UI system and the canvas are
  // created in this world, so it has to stay above them.
  World world;
  UISystem& ui = world.AddSystem(std::make_unique<UISystem>());
  Canvas* canvas = MakeCanvas("Canvas", 0);
  int clicks = 0;

  // The order decides which canvas lies on top where several overlap; the higher one gets the
  // touch.
  Canvas* MakeCanvas(const std::string& name, int order) {
    auto* c = world.CreateObject(name)->AddComponent<Canvas>();
    c->SortingOrder = order;
    return c;
  }
  // Without a parent the box goes on the fixture's canvas. The anchor is the parent's bottom left
  // corner, so the centre is counted from there, also for nested boxes.
  Box* MakeBox(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
    GameObject* object = world.CreateObject(name, parent ? parent : &canvas->GetTransform());
    object->AddComponent<RectTransform>()->AnchorAt(Vec2(0.0f), size, centre);
    return object->AddComponent<Box>();
  }
  // The box is the graphic that the touch hits and the button on the same object reacts to it. All
  // buttons raise the same counter, so an unchanged count means that none of them was clicked.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 centre) {
    Box* box = MakeBox(name, parent, centre, {200, 100});
    auto* button = box->GetGameObject().AddComponent<Button>();
    connections.push_back(button->OnClick.Connect([this] { ++clicks; }));
    return button;
  }
  void Frame() { world.Frame(0.02); }
  // A whole touch of pointer 0: down, one move, up. With two points far apart it becomes a drag,
  // and whatever lies under the second point sees only the release.
  void Tap(Vec2 at, Vec2 releaseAt) {
    ui.ProcessPointer(world, 0, PointerPhase::Down, at);
    ui.ProcessPointer(world, 0, PointerPhase::Move, releaseAt);
    ui.ProcessPointer(world, 0, PointerPhase::Up, releaseAt);
  }
  void SetUp() override {
    // This is the size at which the canvas has scale 1, so positions given to the boxes are also
    // screen pixels for the pointer.
    ui.SetScreenSize({1080, 1920});
  }
  std::vector<Connection> connections;
};

TEST_F(EventRoutingTest, TopmostGraphicWinsAcrossSiblingsChildrenAndCanvases) {
  Box* back = MakeBox("back", nullptr, {500, 500}, {400, 400});
  Box* front = MakeBox("front", nullptr, {500, 500}, {100, 100});       // later sibling: on top
  Box* child = MakeBox("child", &back->GetTransform(), {0, 0}, {50, 50});  // under `front` in draw order
  (void)child;
  Frame();
  EXPECT_EQ(ui.Raycast(world, {500, 500}), front);
  // The back box spans 300 to 700 and the front one 450 to 550, so x = 650 meets the back box
  // alone.
  EXPECT_EQ(ui.Raycast(world, {650, 500}), back);
  EXPECT_EQ(ui.Raycast(world, {900, 900}), nullptr);

  Canvas* overlay = MakeCanvas("Overlay", 10);
  auto* veil = world.CreateObject("veil", &overlay->GetTransform())->AddComponent<RectTransform>();
  veil->StretchToParent();
  Box* cover = veil->GetGameObject().AddComponent<Box>();
  Frame();
  EXPECT_EQ(ui.Raycast(world, {500, 500}), cover);  // the overlay swallows every touch
  // Takes effect without another frame: the next raycast must already ignore the hidden canvas.
  overlay->GetGameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast(world, {500, 500}), front);
}

TEST_F(EventRoutingTest, InactiveNonTargetsAndNonBlockingGroupsLetTouchesThrough) {
  Box* back = MakeBox("back", nullptr, {500, 500}, {400, 400});
  Box* front = MakeBox("front", nullptr, {500, 500}, {100, 100});
  Frame();
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  // Added with its default settings, under which the box still takes touches, as the check after
  // each undo confirms.
  CanvasGroup* group = front->GetGameObject().AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"inactive", [&] { front->GetGameObject().SetActive(false); }, [&] { front->GetGameObject().SetActive(true); }},
      {"not a raycast target", [&] { front->RaycastTarget = false; }, [&] { front->RaycastTarget = true; }},
      {"group blocks nothing", [&] { group->BlocksRaycasts = false; }, [&] { group->BlocksRaycasts = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(ui.Raycast(world, {500, 500}), back);
    // The cases share the two boxes, so each change is taken back, and the raycast after it proves
    // that the front box is reachable again.
    c.undo();
    EXPECT_EQ(ui.Raycast(world, {500, 500}), front);
  }
}

TEST_F(EventRoutingTest, ClickIsPressAndReleaseOnTheSameButton) {
  Button* ok = MakeButton("ok", nullptr, {300, 300});
  MakeButton("cancel", nullptr, {700, 300});
  Frame();
  // A finger rarely lifts exactly where it landed; a shift of (5, 2) inside the button still makes
  // a click.
  Tap({300, 300}, {305, 302});
  EXPECT_EQ(clicks, 1);
  Tap({300, 300}, {700, 300});  // slid onto another button: no click anywhere
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ok->IsPressed());
  Tap({700, 300}, {700, 300});
  EXPECT_EQ(clicks, 2);
  ui.ProcessPointer(world, 0, PointerPhase::Down, {300, 300});
  // A cancelled touch ends without a click even though it is still over the button.
  ui.ProcessPointer(world, 0, PointerPhase::Cancel, {300, 300});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventRoutingTest, NonInteractableButtonsAndGroupsTakeTheTouchButDoNotReact) {
  Button* ok = MakeButton("ok", nullptr, {300, 300});
  Frame();
  ok->Interactable = false;
  Tap({300, 300}, {300, 300});
  EXPECT_EQ(clicks, 0);
  ok->Interactable = true;
  auto* group = ok->GetGameObject().AddComponent<CanvasGroup>();
  // The button itself is interactable again by now, so only the group can be holding the click
  // back.
  group->Interactable = false;  // a panel that is still animating
  Tap({300, 300}, {300, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(ui.TouchStartedOnUI(0) == false);  // released
  ui.ProcessPointer(world, 0, PointerPhase::Down, {300, 300});
  EXPECT_TRUE(ui.TouchStartedOnUI(0));  // but the touch is the UI's, not the game's
  ui.ProcessPointer(world, 0, PointerPhase::Up, {300, 300});
  // A second pointer on an empty spot: touches are told apart by their id, and one that hits no
  // graphic belongs to the game.
  ui.ProcessPointer(world, 1, PointerPhase::Down, {900, 1500});
  EXPECT_FALSE(ui.TouchStartedOnUI(1));
}

TEST_F(EventRoutingTest, DragInsideAScrollViewScrollsInsteadOfClicking) {
  Box* viewport = MakeBox("viewport", nullptr, {540, 900}, {600, 400});
  viewport->GetGameObject().AddComponent<RectMask>();
  auto* scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
  auto* content = world.CreateObject("content", &viewport->GetTransform())->AddComponent<RectTransform>();
  // Anchored along the viewport's top edge with the pivot there too, the content shows its top at
  // offset 0, and scrolling down raises the offset. It is 1200 high in a viewport of 400.
  content->AnchorMin = {0, 1};
  content->AnchorMax = {1, 1};
  content->Pivot = {0.5f, 1.0f};
  content->SizeDelta = {0, 1200};
  scroll->Content = content;
  // The viewport spans y 700 to 1100 and the content reaches from 1100 down to -100. The tile at
  // 1100 therefore lies at screen y 1000, in view, and the one at 200 lies at y 100, far below the
  // mask.
  MakeButton("tile", &content->GetTransform(), {300, 1100});  // near the content's top
  Button* hidden = MakeButton("clipped", &content->GetTransform(), {300, 200});  // below the viewport
  Frame();
  Frame();
  const Vec3 tileCentre = world.Find("tile")->GetComponent<RectTransform>()->WorldCenter();
  Tap(Vec2(tileCentre), Vec2(tileCentre) + Vec2(0, 150));  // a drag upwards
  EXPECT_EQ(clicks, 0);
  // At scale 1 the content follows the finger pixel for pixel, and 150 is well within the 800 it
  // can travel.
  EXPECT_NEAR(content->AnchoredPosition.y, 150, 1e-3);
  const Vec3 clippedCentre = hidden->GetComponent<RectTransform>()->WorldCenter();
  EXPECT_EQ(ui.Raycast(world, Vec2(clippedCentre)), nullptr);  // outside the mask: untouchable
}

// A scroll view over content three times its height; the wheel arrives through the input
// system as it does from SDL or a script.
class ScrollWheelTest : public EventRoutingTest {
 protected:
  // Base class members are built first, so this system joins the world after the UISystem. That is
  // why the UI sees a wheel turn one frame after it is delivered.
  InputSystem& input = world.AddSystem(std::make_unique<InputSystem>());
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;

  void SetUp() override {
    // Sets the screen size, which has to be known before the frame below lays anything out.
    EventRoutingTest::SetUp();
    Box* viewport = MakeBox("viewport", nullptr, {540, 900}, {600, 400});
    viewport->GetGameObject().AddComponent<RectMask>();
    scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
    content = world.CreateObject("content", &viewport->GetTransform())->AddComponent<RectTransform>();
    content->AnchorMin = {0, 1};
    content->AnchorMax = {1, 1};
    content->Pivot = {0.5f, 1.0f};
    content->SizeDelta = {0, 1200};
    scroll->Content = content;
    MakeBox("elsewhere", nullptr, {540, 1600}, {600, 200});
    input.SetScreenMetrics(ScreenMetrics::Make(1080, 1920, 1080, 1920, 1080, 1920));
    Frame();
  }
  /// Turns the wheel over a screen point (pixels) and lets `seconds` pass.
  void Wheel(Vec2 at, float notches, double seconds) {
    // The input system takes positions as fractions of the screen, hence the division. A failing
    // ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_TRUE(input.InjectWheel(at / Vec2(1080, 1920), Vec2(0, notches)));
    // Adding 0.5 rounds to the nearest frame count, so 0.1 s gives 5 frames even if the division
    // falls just short. Zero seconds runs none, which leaves the notches waiting for the next
    // call's frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
  }
  float Offset() const { return content->AnchoredPosition.y; }
};

TEST_F(ScrollWheelTest, ANotchGlidesAboutOneStepAndNotchesInARowAddUp) {
  Wheel({540, 900}, -1, 0.1);
  const float early = Offset();
  EXPECT_GT(early, 0.0f);  // towards the content below: it moves up
  EXPECT_LT(early, scroll->WheelStep);
  for (int i = 0; i < 150; ++i) Frame();
  EXPECT_NEAR(Offset(), scroll->WheelStep, scroll->WheelStep * 0.1f);
  EXPECT_EQ(scroll->Velocity(), Vec2(0.0f));  // it comes to rest
  // No frame runs between these two calls, so their notches arrive together as three. With the one
  // already travelled the content ends about four steps down.
  Wheel({540, 900}, -2, 0.0);
  Wheel({540, 900}, -1, 3.0);
  EXPECT_NEAR(Offset(), 4 * scroll->WheelStep, scroll->WheelStep * 0.3f);
}

TEST_F(ScrollWheelTest, TheGlideStopsAtTheEndsAndTurningBackCancelsIt) {
  Wheel({540, 900}, -20, 4.0);
  EXPECT_FLOAT_EQ(Offset(), 800.0f);  // content 1200 in a 400 viewport
  EXPECT_EQ(scroll->Velocity(), Vec2(0.0f));
  Wheel({540, 900}, 3, 0.1);
  EXPECT_LT(scroll->Velocity().y, 0.0f);
  Wheel({540, 900}, -1, 0.04);  // the UI reads the input system one frame late here
  // The starting speed for a glide of one step. Speed falling as rate^t covers speed / -ln(rate)
  // in all, so one WheelStep needs WheelStep * -ln(rate). With a rate of 0.5, for instance, that
  // is about 0.69 steps per second.
  const float perNotch = scroll->WheelStep * -std::log(scroll->DecelerationRate);
  // The margin below leaves room for the slowing within a frame. Remains of the upward glide would
  // pull the speed under it, since they point the other way.
  EXPECT_GT(scroll->Velocity().y, 0.9f * perNotch);  // the new push alone, no old glide left
  EXPECT_LE(scroll->Velocity().y, perNotch);
  Wheel({540, 900}, 30, 4.0);
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(ScrollWheelTest, OnlyTheScrollViewUnderTheMouseTurnsAndTheWheelLastsOneFrame) {
  Wheel({540, 1600}, -3, 1.0);  // over another element
  EXPECT_EQ(Offset(), 0.0f);
  // The middle of the screen, pixel (540, 960), which is inside the viewport.
  ASSERT_TRUE(input.InjectWheel(Vec2(0.5f), Vec2(0, -1)));
  ASSERT_TRUE(input.InjectWheel(Vec2(0.5f), Vec2(0, -2)));
  Frame();
  EXPECT_EQ(input.MouseWheel(), Vec2(0, -3));  // one frame's notches add up
  Frame();
  EXPECT_EQ(input.MouseWheel(), Vec2(0.0f));
  // A wheel amount that is not a number is refused at the door, before it could spoil the scroll
  // offset.
  EXPECT_FALSE(input.InjectWheel(Vec2(0.5f), Vec2(0, std::nanf(""))));
}

}  // namespace
}  // namespace pigmenta
