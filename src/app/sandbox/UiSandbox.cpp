// "ui": the interface toolkit on one demo panel, as the game's windows use it: a dimmed
// backdrop, a 9-sliced window that pops in, a title in English and Russian, pulsing
// buttons, a radial timer, a slider and a scrolling grid of tiles. The panel closes and
// opens again by itself, and its close button closes it at once.

#include <string>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PulseAnimation.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UITweens.h"

namespace pigmenta {
namespace {

const Color kInk{0.20f, 0.16f, 0.36f, 1.0f};

// Shorthand for building interface objects: Element makes an object with a placed rect, the image
// and label methods add a component to a rect's object, and AddButton combines them into a small
// tree. The kit keeps just a world reference and an asset pointer, so it can go once the scene is
// built.
class UiKit {
 public:
  explicit UiKit(World& world) : world_(world), assets_(world.Services().Get<UIAssets>()) {}

  RectTransform* Element(const char* name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.0f)) {
    auto* rect = world_.CreateObject(name, &parent)->AddComponent<RectTransform>();
    rect->AnchorAt(anchor, size, position);
    return rect;
  }
  Image* AddImage(RectTransform* rect, const char* sprite, ImageType type = ImageType::Simple, Color tint = Color::White()) {
    auto* image = rect->GetGameObject().AddComponent<Image>();
    // Both the asset service and the sprite name may be null; no sprite is assigned then and the
    // tint is still applied.
    if (assets_ && sprite) image->SpriteAsset = assets_->GetSprite(sprite);
    // Slicing needs a border, so a sprite whose border is zero falls back to Simple. Without a
    // sprite the requested type is kept.
    image->Type = image->SpriteAsset && image->SpriteAsset->border.IsZero() && type == ImageType::Sliced ? ImageType::Simple : type;
    image->Color = tint;
    return image;
  }
  Label* AddLabel(RectTransform* rect, std::string text, float size, Color color, const char* font = "Comfortaa-Bold") {
    auto* label = rect->GetGameObject().AddComponent<Label>();
    label->Text = std::move(text);
    label->FontSize = size;
    label->FontName = font;
    label->Color = color;
    // Labels lie on top of buttons and tiles; leaving them out of hit tests lets a press reach the
    // control beneath.
    label->RaycastTarget = false;
    return label;
  }
  Button* AddButton(Transform& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const char* sprite,
                    std::string caption, std::string captionRu) {
    RectTransform* rect = Element(name, parent, anchor, size, position);
    AddImage(rect, sprite, ImageType::Sliced);
    auto* button = rect->GetGameObject().AddComponent<Button>();
    RectTransform* text = Element("Caption", rect->GetTransform(), {0.5f, 0.5f}, size - Vec2(60, 40), {0, 10});
    // From here the size and position given to Element are replaced. The negative SizeDelta acts
    // as an inset from the stretched parent: a 380 by 170 button leaves 330 by 126 for its
    // caption.
    text->StretchToParent();
    text->SizeDelta = {-50, -44};
    text->AnchoredPosition = {0, 6};
    Label* label = AddLabel(text, caption + "\n" + captionRu, 44, Color::White());
    label->LineSpacing = 0.9f;
    label->ShadowColor = Color{0.0f, 0.0f, 0.0f, 0.35f};
    return button;
  }

 private:
  World& world_;
  UIAssets* assets_;
};

// Opens and closes the demo window with the tweens the game's panels use.
class DemoPanel final : public Component {
  PG_COMPONENT(DemoPanel)
 public:
  // Filled in by the builder functions below. Open and Close do nothing unless both Backdrop and
  // Window are set; the other references are tested one by one and may stay empty.
  Ref<CanvasGroup> Backdrop;
  Ref<RectTransform> Window;
  Ref<CanvasGroup> WindowGroup;
  Ref<Image> Timer;
  Ref<Label> TimerText;
  Ref<Slider> Volume;
  Ref<ScrollRect> Grid;
  Ref<Button> CloseButton;

  // CloseButton has to be set before this runs, because its handler is connected nowhere else.
  void Start() override {
    if (CloseButton) closeConnection_ = CloseButton->OnClick.Connect([this] { Close(); });
    StartRoutine(Cycle());
  }
  void Update() override {
    Image* timer = Timer.Get();
    Label* text = TimerText.Get();
    // Reads the fill back each frame, so the text follows the tween without one of its own. Adding
    // 0.5 rounds to the nearest percent where the cast alone would cut off: 0.65 shows "65%".
    if (timer && text) text->Text = std::to_string(static_cast<int>(timer->FillAmount * 100.0f + 0.5f)) + "%";
  }

 private:
  // One round takes 5.7 seconds, 4.5 from Open to Close and 1.2 more to the next Open. The close
  // button does not touch this timing: pressed 2 seconds in, it closes the panel, Close runs again
  // at 4.5 and the panel reopens at 5.7.
  Routine Cycle() {
    while (true) {
      Open();
      co_await Seconds(4.5);
      Close();
      co_await Seconds(1.2);
    }
  }
  void Open() {
    if (!Backdrop || !Window) return;
    // Each animated value is set to its starting point before its tween begins, so every opening
    // looks the same whatever the last Close left behind.
    Backdrop->Alpha = 0.0f;
    TweenFade(Backdrop.Get(), 1.0f, 0.25f);
    Window->GetTransform().SetLocalScale(Vec3(0.6f, 0.6f, 1.0f));
    if (WindowGroup) {
      WindowGroup->Alpha = 0.0f;
      TweenFade(WindowGroup.Get(), 1.0f, 0.2f);
    }
    // OutBack runs a little past full size before settling on it, which gives the pop.
    TweenScale(Window.Get(), 1.0f, 0.45f).SetEase(Ease::OutBack);
    if (Timer) {
      Timer->FillAmount = 0.0f;
      // Delayed so that the ring fills once the window is mostly in place; it ends 1.5 seconds
      // after opening, well before the cycle's own Close.
      TweenFillAmount(Timer.Get(), 0.65f, 1.2f).SetDelay(0.3f).SetEase(Ease::OutCubic);
    }
    if (Volume) TweenValue(Volume.Get(), 0.7f, 0.8f).SetDelay(0.4f);
    // Undoes any scrolling from the previous round.
    if (Grid) Grid->SetNormalizedPosition(1, 1.0f);
  }
  // Only fades and shrinks: the objects stay in the scene at zero alpha for the next Open. The
  // longest tween ends after 0.1 + 0.25 = 0.35 seconds, inside the 1.2 the cycle waits before
  // opening again.
  void Close() {
    if (!Backdrop || !Window) return;
    TweenFade(Backdrop.Get(), 0.0f, 0.25f).SetDelay(0.1f);
    TweenScale(Window.Get(), 0.7f, 0.3f).SetEase(Ease::InBack);
    // The delay keeps the window visible while it shrinks: the fade ends at 0.32 seconds, just
    // after the scale at 0.3.
    if (WindowGroup) TweenFade(WindowGroup.Get(), 0.0f, 0.2f).SetDelay(0.12f);
    // Put back at once and not tweened, so that the next Open has the way from 0.2 to 0.7 to
    // animate.
    if (Volume) Volume->SetValue(0.2f, false);
  }
  Connection closeConnection_;
};

// Stacks two images of equal size: a faint one as the empty ring and, as its child, the radially
// filled one that Open animates. The fill and the percent label are handed to the panel, which
// drives both.
void AddTimer(UiKit& kit, Transform& window, DemoPanel& panel) {
  RectTransform* ring = kit.Element("Timer", window, {0.27f, 0.76f}, {230, 230});
  kit.AddImage(ring, "ButtonRound_Purple", ImageType::Simple, Color{1, 1, 1, 0.35f});
  RectTransform* fillRect = kit.Element("Fill", ring->GetTransform(), {0.5f, 0.5f}, {230, 230});
  Image* fill = kit.AddImage(fillRect, "ButtonRound_Green", ImageType::Filled);
  fill->FillMethod = FillMethod::Radial360;
  RectTransform* text = kit.Element("Percent", ring->GetTransform(), {0.5f, 0.5f}, {200, 100});
  Label* percent = kit.AddLabel(text, "0%", 58, Color::White());
  percent->ShadowColor = Color{0.0f, 0.0f, 0.0f, 0.4f};
  panel.Timer = fill;
  panel.TimerText = percent;
  RectTransform* caption = kit.Element("TimerCaption", window, {0.64f, 0.76f}, {420, 200});
  Label* label = kit.AddLabel(caption, "Next gift soon\nСкоро новый подарок", 46, kInk);
  label->Alignment = TextAnchor::MiddleLeft;
}

void AddVolume(UiKit& kit, Transform& window, DemoPanel& panel) {
  RectTransform* caption = kit.Element("VolumeCaption", window, {0.5f, 0.615f}, {760, 70});
  kit.AddLabel(caption, "Music · Музыка", 42, kInk);
  RectTransform* track = kit.Element("Volume", window, {0.5f, 0.56f}, {700, 48});
  kit.AddImage(track, "ProgressBar_Back", ImageType::Sliced);
  auto* slider = track->GetGameObject().AddComponent<Slider>();
  RectTransform* fill = kit.Element("Fill", track->GetTransform(), {0, 0}, {0, 0});
  // The fill and the handle are kept out of hit tests so that the pointer reaches the track, which
  // carries the Slider.
  kit.AddImage(fill, "ProgressBar_Fill", ImageType::Sliced)->RaycastTarget = false;
  RectTransform* handle = kit.Element("Handle", track->GetTransform(), {0, 0.5f}, {88, 88});
  handle->SizeDelta = {88, 40};
  kit.AddImage(handle, "ButtonRound_Orange")->RaycastTarget = false;
  slider->FillRect = fill;
  slider->HandleRect = handle;
  // The same value Close sets, so the first opening animates like the later ones. It comes after
  // the two rects are assigned, so the slider already has them when its value changes.
  slider->SetValue(0.2f, false);
  panel.Volume = slider;
}

// Builds the scroll area as two rects: the viewport clips and takes the scrolling, and the content
// below it holds the tiles. The content hangs from the viewport's top edge and starts with no
// height, because FitContent is left to size it from the tiles.
void AddGrid(UiKit& kit, Transform& window, DemoPanel& panel) {
  RectTransform* viewport = kit.Element("Grid", window, {0.5f, 0.345f}, {780, 460});
  kit.AddImage(viewport, "Panel_Inner", ImageType::Sliced);
  viewport->GetGameObject().AddComponent<RectMask>();
  auto* scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
  RectTransform* content = kit.Element("Content", viewport->GetTransform(), {0.5f, 1.0f}, {760, 0});
  content->Pivot = {0.5f, 1.0f};
  auto* grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
  grid->CellSize = {220, 220};
  grid->CellSpacing = {24, 24};
  // Three columns take 3 * 220 + 2 * 24 = 708 of the content's 760 units before padding. Twelve
  // tiles make four rows, 4 * 220 + 3 * 24 = 952 high, more than the viewport's 460, so there is
  // something to scroll.
  grid->ColumnCount = 3;
  grid->Padding = {16, 16, 22, 22};
  grid->Alignment = ChildAlignment::UpperCenter;
  grid->FitContent = true;
  const char* shells[] = {"Shell_Bomb", "Shell_Fan", "Shell_PenetrationBall", "Shell_Rocket", "Shell_Rockets",
                          "Shell_Shuriken", "Shell_SteelBall", "GEMS", "HEALTH", "Gift", "Diamond", "Star"};
  int count = 1;
  for (const char* sprite : shells) {
    RectTransform* tile = kit.Element("Tile", content->GetTransform(), {0, 0}, {220, 220});
    kit.AddImage(tile, count == 1 ? "Tile_Current" : "Tile_Card", ImageType::Sliced);
    tile->GetGameObject().AddComponent<Button>();
    RectTransform* icon = kit.Element("Icon", tile->GetTransform(), {0.5f, 0.58f}, {130, 130});
    kit.AddImage(icon, sprite)->RaycastTarget = false;
    RectTransform* amount = kit.Element("Amount", tile->GetTransform(), {0.5f, 0.16f}, {200, 56});
    // The increment has to stay in this last use, as the frame choice above reads the same
    // counter. The first tile gets the current frame and "x3", the twelfth "x36".
    kit.AddLabel(amount, "x" + std::to_string(count++ * 3), 40, kInk);
  }
  scroll->Content = content;
  panel.Grid = scroll;
}

}  // namespace

// Backdrop and window are siblings under the canvas, each with its own CanvasGroup, so they fade
// at different times and scaling the window leaves the backdrop full size. The panel component is
// added first and its references are filled in as the parts are made.
bool BuildUiScene(World& world) {
  if (!SandboxReady(world)) return false;
  AddSandboxCamera(world, Color{0.55f, 0.45f, 0.80f, 1.0f});
  UiKit kit(world);
  GameObject* canvasObject = world.CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* panel = canvasObject->AddComponent<DemoPanel>();

  RectTransform* backdrop = kit.Element("Backdrop", canvasObject->GetTransform(), {0, 0}, {0, 0});
  backdrop->StretchToParent();
  // The tint carries its own 0.6 alpha, so the scene behind still shows when the group has faded
  // in to 1.
  kit.AddImage(backdrop, nullptr, ImageType::Simple, Color{0.08f, 0.05f, 0.18f, 0.6f});
  panel->Backdrop = backdrop->GetGameObject().AddComponent<CanvasGroup>();

  RectTransform* window = kit.Element("Window", canvasObject->GetTransform(), {0.5f, 0.5f}, {940, 1360});
  kit.AddImage(window, "Panel_Frame", ImageType::Sliced);
  panel->Window = window;
  panel->WindowGroup = window->GetGameObject().AddComponent<CanvasGroup>();

  RectTransform* header = kit.Element("Header", window->GetTransform(), {0.5f, 1.0f}, {760, 180}, {0, -20});
  kit.AddImage(header, "Panel_Header", ImageType::Sliced);
  RectTransform* title = kit.Element("Title", header->GetTransform(), {0.5f, 0.5f}, {680, 150}, {0, 8});
  Label* titleLabel = kit.AddLabel(title, "Daily Rewards\nЕжедневные награды", 56, Color::White());
  titleLabel->ShadowColor = Color{0.35f, 0.0f, 0.15f, 0.45f};
  titleLabel->LineSpacing = 0.95f;

  // Empty captions leave the button's label without visible text; the cross is a separate image
  // added on top.
  Button* close = kit.AddButton(window->GetTransform(), "Close", {1.0f, 1.0f}, {130, 130}, {-40, -40}, "ButtonRound_Red", "", "");
  RectTransform* cross = kit.Element("Icon", close->GetTransform(), {0.5f, 0.5f}, {80, 80}, {0, 4});
  kit.AddImage(cross, "Icon_Close")->RaycastTarget = false;
  panel->CloseButton = close;

  AddTimer(kit, window->GetTransform(), *panel);
  AddVolume(kit, window->GetTransform(), *panel);
  AddGrid(kit, window->GetTransform(), *panel);

  Button* claim = kit.AddButton(window->GetTransform(), "Claim", {0.3f, 0.0f}, {380, 170}, {0, 130}, "Button_Green",
                                "Claim", "Забрать");
  claim->GetGameObject().AddComponent<PulseAnimation>();
  kit.AddButton(window->GetTransform(), "Later", {0.7f, 0.0f}, {380, 170}, {0, 130}, "Button_Blue", "Later", "Позже");
  return true;
}

}  // namespace pigmenta
