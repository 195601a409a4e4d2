#pragma once
// A headless window, a World and its RenderSystem for render tests, torn down in the
// order GL needs (the World and its GL objects before the context).

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Vertex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace pigmenta::testing {

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 96;

  void SetUp() override {
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    window = Window::Create(options);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    render = &world->AddSystem(std::make_unique<RenderSystem>(*window, Color{0, 0, 0, 1}));
  }

  void TearDown() override {
    world.reset();
    ReleaseGl();
    window.reset();
  }

  /// Fixtures holding GL resources of their own drop them here, before the context goes.
  virtual void ReleaseGl() {}

  /// A camera at (0, 0, -10) looking along +z, clearing to `clear`.
  Camera* MakeCamera(bool orthographic, Color clear = {0, 0, 1, 1}) {
    GameObject* object = world->CreateObject("Camera");
    object->SetTag(std::string(Camera::kMainCameraTag));
    object->GetTransform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->Orthographic = orthographic;
    camera->OrthographicSize = 5.0f;
    camera->BackgroundColor = clear;
    return camera;
  }

  /// Runs one frame and reads the window back.
  PixelImage RenderFrame() {
    world->Frame(0.02);
    return window->ReadPixels();
  }

  /// The pixel at (x, y) counted from the top-left corner.
  static Color32 PixelAt(const PixelImage& image, int x, int yFromTop) {
    if (x < 0 || yFromTop < 0 || x >= image.width || yFromTop >= image.height) {
      ADD_FAILURE() << "pixel (" << x << ", " << yFromTop << ") is outside the image";
      return {};
    }
    const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  RenderSystem* render = nullptr;
};

}  // namespace pigmenta::testing

namespace pigmenta {
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace pigmenta
