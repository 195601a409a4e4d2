// A gradient material on a sliced image spans the whole element: the UI hands each graphic's
// own extent to the shader in uv1, so the slicing of uv0 (stretched middle, fixed corners)
// does not bend the gradient, while the sprite's alpha still gives the shape.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"

namespace pigmenta {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 96;

TEST(UIGradientTest, ASlicedImageBlendsOverItsWholeHeightInsideItsSpriteShape) {
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.headless = true;
  auto window = Window::Create(options);
  ASSERT_NE(window, nullptr);
  {
    World world;
    UIAssets assets(nullptr);
    auto& ui = world.AddSystem(std::make_unique<UISystem>());
    ui.SetScreenSize({kWidth, kHeight});
    auto& render = world.AddSystem(std::make_unique<RenderSystem>(*window, Color{0, 0, 0, 1}));
    world.AddSystem(std::make_unique<UIRenderer>(*window, assets, render.Shaders()));

    // A 16-pixel sprite, opaque but for a transparent left column, with wide slicing borders.
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y) pixels[static_cast<size_t>(y * 16 * 4 + 3)] = 0;
    auto sprite = Sprite::Create(Texture::FromPixels(16, 16, pixels, "Shape", {TextureFilter::Point}), "Shape");
    ASSERT_NE(sprite, nullptr);
    sprite->border = {6, 6, 6, 6};

    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* back = world.CreateObject("Back", &canvas->GetTransform());
    auto* rect = back->AddComponent<RectTransform>();
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 1};
    rect->SizeDelta = {0, 0};
    auto* image = back->AddComponent<Image>();
    image->SpriteAsset = sprite;
    image->Type = ImageType::Sliced;
    image->BorderScale = 20.0f;  // corners of 7 screen pixels on this small canvas
    auto material = std::make_shared<Material>(render.Shaders().Get("Unlit/Gradient"));
    material->SetColor("_Color1", {1, 0, 0, 1});  // bottom
    material->SetColor("_Color2", {0, 0, 1, 1});  // top
    material->SetFloat("_VerticalOrRadial", 1.0f);
    image->MaterialAsset = material;

    world.Frame(0.02);
    const PixelImage frame = window->ReadPixels();
    const auto at = [&](int x, int yFromTop) {
      const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
      return std::vector<int>{frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2]};
    };
    // A quarter from the top is three quarters of the way to the top colour, as the
    // element's height says (uv0 of the stretched middle would give about 0.57).
    const std::vector<int> quarter = at(kWidth / 2, kHeight / 4);
    EXPECT_NEAR(quarter[2], 191, 12);
    EXPECT_NEAR(quarter[0], 64, 12);
    const std::vector<int> nearBottom = at(kWidth / 2, kHeight - 2);
    EXPECT_GT(nearBottom[0], 230);
    // The sprite's transparent column stays unpainted.
    EXPECT_EQ(at(0, kHeight / 2), (std::vector<int>{0, 0, 0}));
  }
  window.reset();
}

}  // namespace
}  // namespace pigmenta
