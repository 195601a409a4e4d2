// A scripted click lands only where a finger would: on an element nothing covers, ready to
// react. Otherwise the step waits (and, past its timeout, fails saying why).
#include "app/ClickOp.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace pigmenta {
namespace {

// Builds a small canvas by hand and asks WhyClickCannotLand about its elements, with no game
// running. The members initialise in the order they are declared, and each needs the one before
// it: the UI system and the canvas are both made by the world.
class ClickOpTest : public ::testing::Test {
 protected:
  World world;
  UISystem& ui = world.AddSystem(std::make_unique<UISystem>());
  Canvas* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();

  // Without a parent the element goes straight onto the canvas. The Image gives it something a
  // touch can hit, so it can also cover what was drawn before it.
  RectTransform* Element(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
    GameObject* object = world.CreateObject(name, parent ? parent : &canvas->GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->AnchorAt(Vec2(0.0f), size, centre);
    object->AddComponent<Image>();
    return rect;
  }
  // On this size {540, 960} is the middle of the screen, and a 1080 by 1920 popup centred there
  // covers it all.
  void SetUp() override { ui.SetScreenSize({1080, 1920}); }
};

TEST_F(ClickOpTest, LandsOnlyOnAnUncoveredElementReadyToReact) {
  RectTransform* window = Element("Window", nullptr, {540, 960}, {800, 800});
  RectTransform* ok = Element("Ok", &window->GetTransform(), {0, 0}, {300, 150});
  auto* button = ok->GetGameObject().AddComponent<Button>();
  Image& okImage = *ok->GetGameObject().GetComponent<Image>();
  RectTransform* caption = Element("Caption", &ok->GetTransform(), {0, 0}, {200, 80});
  // Lets a touch on the caption fall through to the button. Otherwise the caption would be the
  // thing hit.
  if (auto* image = caption->GetGameObject().GetComponent<Image>()) image->RaycastTarget = false;
  // Spans y 225 to 375 while the window spans 560 to 1360, so being drawn later it still covers
  // nothing of it.
  RectTransform* other = Element("Other", nullptr, {540, 300}, {300, 150});  // drawn after the window
  other->GetGameObject().AddComponent<Button>();
  auto* group = window->GetGameObject().AddComponent<CanvasGroup>();

  // All rows share one scene, so undo must restore exactly what apply changed or the later rows
  // would start from the wrong state.
  struct Case {
    const char* name;
    RectTransform* target;
    std::function<void()> apply;
    std::function<void()> undo;
    const char* why;  // part of the reason; empty when the click lands
  };
  // Lives outside the rows because one lambda creates the popup and another destroys it.
  RectTransform* cover = nullptr;
  const Case cases[] = {
      {"a free button", ok, [] {}, [] {}, ""},
      {"a caption inside it", caption, [] {}, [] {}, ""},
      {"a panel over it",
       ok,
       [&] { cover = Element("Popup", nullptr, {540, 960}, {1080, 1920}); },
       [&] { world.Destroy(&cover->GetGameObject()); },
       "is covered by Canvas/Popup"},
      {"its panel still appearing", ok, [&] { group->Interactable = false; }, [&] { group->Interactable = true; },
       "does not react yet"},
      {"a disabled button", ok, [&] { button->Interactable = false; }, [&] { button->Interactable = true; },
       "does not react yet"},
      {"an element taking no touches", ok, [&] { okImage.RaycastTarget = false; }, [&] { okImage.RaycastTarget = true; },
       "is covered by Canvas/Window"},
      {"another button elsewhere", other, [] {}, [] {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    // A frame runs between the change and the question, so the UI is asked about a scene that has
    // taken the change in.
    world.Frame(0.02);
    const std::string why = WhyClickCannotLand(world, ui, *c.target);
    if (*c.why == '\0') {
      EXPECT_EQ(why, "");
    } else {
      // Only part of the reason is matched, so the full text is printed when it differs.
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    c.undo();
    world.Frame(0.02);
  }
}

}  // namespace
}  // namespace pigmenta
