/*
 * Checks how UI rectangles are placed, first through the bare rectangle calculation and then on a
 * canvas with scaling, safe area and layout groups. The canvas tests build elements, call the
 * layout directly instead of running a frame, and read positions back as screen pixels or
 * rectangles in canvas units. Properties are set before the layout call, because results are read
 * only after it. Most tests use a 1080 by 1920 screen, where the scale is 1 and both units agree.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"

namespace pigmenta {
namespace {

TEST(ComputeRect, AnchorsPivotAndSizeDelta) {
  // A rectangle is its lower left corner and its size, with y pointing up.
  const Rect parent{{0, 0}, {1000, 2000}};
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // The size is the parent's extent between the anchors plus the size delta; the pivot point is
  // the anchor point plus the position. For the top-left case the pivot lies at (0, 2000) + (10,
  // -20) = (10, 1980), and as it marks the top edge the rectangle starts 80 lower, at 1900. The
  // stretched case is 1000 - 40 = 960 wide, with 20 left on either side.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{400, 950}, {200, 100}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {{20, 30}, {960, 1940}}},
      {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {300, 80}, {{10, 1900}, {300, 80}}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 120}, {{0, 50}, {1000, 120}}},
      {"pivot offsets the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 100}, {{400, 1000}, {100, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect r = ComputeRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3);
    EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3);
    EXPECT_NEAR(r.size.x, c.expected.size.x, 1e-3);
    EXPECT_NEAR(r.size.y, c.expected.size.y, 1e-3);
  }
}

class CanvasTest : public ::testing::Test {
 protected:
  World world;
  UISystem& ui = world.AddSystem(std::make_unique<UISystem>());
  Canvas* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();

  // Without a parent the element goes directly on the canvas. The position is an offset from the
  // anchor, which is given as a fraction of the parent.
  RectTransform* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos = Vec2(0)) {
    auto* rect = world.CreateObject(name, parent ? parent : &canvas->GetTransform())->AddComponent<RectTransform>();
    rect->AnchorAt(anchor, size, pos);
    return rect;
  }
  void Layout() { ui.LayoutCanvas(*canvas); }
};

TEST_F(CanvasTest, ReferenceResolutionFitsAnyScreenAndWorldIsScreenPixels) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
  };
  // The scale is the smaller of width / 1080 and height / 1920, so the reference area always fits.
  // For the tablet these are 1.42 and 1.07; the second wins, and the canvas becomes 1536 / 1.07 =
  // 1440 wide.
  const Case cases[] = {
      {{1080, 1920}, 1.0f, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{1080, 2340}, 1.0f, {1080, 2340}},  // a tall phone shows more height
      {{1536, 2048}, 2048.0f / 1920.0f, {1536 / (2048.0f / 1920.0f), 1920}},  // a tablet more width
  };
  // The same canvas is laid out again for each size, so nothing from the previous screen may
  // stick.
  for (const Case& c : cases) {
    ui.SetScreenSize(c.screen);
    Layout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 1e-2);
  }
  ui.SetScreenSize({540, 960});
  RectTransform* button = Element("b", nullptr, {0.5f, 0.0f}, {200, 100}, {0, 150});
  Layout();
  // Centre of the button: canvas (540, 150) -> screen pixels at scale 0.5.
  const Vec3 centre = button->WorldCenter();
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 75, 1e-3);
}

TEST_F(CanvasTest, SafeAreaFollowsInsets) {
  ui.SetScreenSize({1080, 1920});
  ui.SetSafeAreaInsets({0, 0, 120, 60});  // a notch at the top, a home bar below
  auto* safe = world.CreateObject("Safe", &canvas->GetTransform())->AddComponent<RectTransform>();
  safe->GetGameObject().AddComponent<SafeArea>();
  RectTransform* top = Element("top", &safe->GetTransform(), {0.5f, 1.0f}, {100, 100});
  // With the pivot on the top edge and no offset, the transform's position is that edge, so it can
  // be compared with the notch directly.
  top->Pivot = {0.5f, 1.0f};
  Layout();
  EXPECT_NEAR(safe->LocalRect().min.y, 60, 1e-3);
  // The insets at top and bottom take away 120 + 60 = 180 in height, and the area begins above the
  // lower 60.
  EXPECT_NEAR(safe->LocalRect().size.y, 1920 - 180, 1e-3);
  EXPECT_NEAR(top->GetTransform().Position().y, 1920 - 120, 1e-3);  // its top edge touches the notch
}

TEST_F(CanvasTest, MovingTheTransformMovesTheAnchoredPosition) {
  ui.SetScreenSize({1080, 1920});
  RectTransform* panel = Element("p", nullptr, {0.5f, 0.5f}, {100, 100});
  // The first layout puts the panel at (540, 960). Only from there can the next one tell that the
  // transform was moved.
  Layout();
  panel->GetTransform().SetLocalPosition({540 + 30, 960 - 10, 0});  // e.g. a tween
  // The move is taken over into the anchored position, (570, 950) - (540, 960) = (30, -10). A
  // layout that only wrote transforms would throw the panel back to the middle and undo a running
  // animation.
  Layout();
  EXPECT_NEAR(panel->AnchoredPosition.x, 30, 1e-3);
  EXPECT_NEAR(panel->AnchoredPosition.y, -10, 1e-3);
}

TEST_F(CanvasTest, LayoutGroupsPlaceChildrenWithPaddingAndSpacing) {
  ui.SetScreenSize({1080, 1920});
  RectTransform* column = Element("column", nullptr, {0.5f, 0.5f}, {400, 1000});
  auto* vertical = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  vertical->Padding = {10, 10, 20, 0};
  vertical->Spacing = 5;
  vertical->Alignment = ChildAlignment::UpperCenter;
  // The corner anchors are no hint to where the children end up: the group decides their places,
  // from the top down in the order they were created.
  RectTransform* a = Element("a", &column->GetTransform(), {0, 0}, {100, 50});
  RectTransform* b = Element("b", &column->GetTransform(), {0, 0}, {200, 30});
  RectTransform* hidden = Element("hidden", &column->GetTransform(), {0, 0}, {999, 999});
  hidden->GetGameObject().SetActive(false);
  Layout();
  // Column top at 960 + 500 = 1460 in the canvas; padding 20, then a (50), spacing 5, then b.
  EXPECT_NEAR(a->GetTransform().Position().y, 1460 - 20 - 25, 1e-3);
  // The centre of b is half its height below its top edge: 1460 - 20 - 50 - 5 = 1385 is the top,
  // 1370 the centre.
  EXPECT_NEAR(b->GetTransform().Position().y, 1460 - 20 - 50 - 5 - 15, 1e-3);
  EXPECT_NEAR(a->GetTransform().Position().x, 540, 1e-3);  // centred

  // The width of 330 holds exactly three cells of 100 with two gaps of 15. The height starts at 0
  // and is left for FitContent to fill in.
  RectTransform* grid = Element("grid", nullptr, {0.5f, 1.0f}, {330, 0});
  grid->Pivot = {0.5f, 1.0f};
  auto* cells = grid->GetGameObject().AddComponent<GridLayoutGroup>();
  cells->CellSize = {100, 100};
  cells->CellSpacing = {15, 15};
  cells->FitContent = true;
  std::vector<RectTransform*> tiles;
  for (int i = 0; i < 7; ++i) tiles.push_back(Element("t", &grid->GetTransform(), {0, 0}, {1, 1}));
  Layout();
  EXPECT_NEAR(grid->Size().y, 3 * 100 + 2 * 15, 1e-3);  // 7 tiles, 3 columns, 3 rows
  const Vec3 first = tiles[0]->WorldCenter();
  const Vec3 fourth = tiles[3]->WorldCenter();
  // The grid's left edge is at 540 - 165 = 375, and the first cell's centre is half a cell
  // further, at 425.
  EXPECT_NEAR(first.x, 540 - 165 + 50, 1e-3);
  EXPECT_NEAR(fourth.x, first.x, 1e-3);
  // The fourth tile starts the second row, one cell and one gap lower: 100 + 15 = 115.
  EXPECT_NEAR(first.y - fourth.y, 115, 1e-3);
}

}  // namespace
}  // namespace pigmenta
