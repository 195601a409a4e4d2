/*
 * Builds the camera, roots, materials and small images that the sandbox scenes share. The image
 * functions hand PaintTexture a shading function that turns a pixel centre into a colour; except
 * for the arrow with its hard edges, they pass a distance through Smooth to get soft alpha.
 * Materials are shared by name through the render system's registry.
 */
#include "app/sandbox/SandboxKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Eases from 0 at edge0 to 1 at edge1 and is flat outside: Smooth(-1, 1, 0) has t = 0.5 and gives
// 0.5. The edges must differ, or the division is by zero.
float Smooth(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// Signed distance from p to a rounded box centred at the origin with half size b.
float RoundedBox(Vec2 p, Vec2 b, float r) {
  // Shrinks the box by r, measures the distance to that and takes r off again, which rounds the
  // corners. The length term counts outside, the min term inside, so the result is negative within
  // the shape.
  const Vec2 q = glm::abs(p) - b + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

bool SandboxReady(World& world) {
  if (world.GetSystem<RenderSystem>()) return true;
  LogError("the sandbox scenes need a render system in the world");
  return false;
}

Camera& AddSandboxCamera(World& world, Color clear) {
  GameObject* object = world.CreateObject("Main Camera");
  object->SetTag(std::string(Camera::kMainCameraTag));
  object->GetTransform().SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<Camera>();
  camera->FieldOfView = 60.0f;
  camera->BackgroundColor = clear;
  return *camera;
}

Transform& AddSandboxRoot(World& world, const char* name, Transform* parent, Vec3 position, float scale) {
  GameObject* object = world.CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(position);
  object->GetTransform().SetLocalScale(Vec3(scale));
  return object->GetTransform();
}

std::shared_ptr<Texture> PaintTexture(const char* name, int width, int height,
                                      const std::function<Color(float x, float y)>& shade) {
  PixelImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      uint8_t* out = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
      // Clamping first keeps a shade outside 0 to 1 from overflowing the byte; lround makes 0.5
      // into 128.
      out[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255.0f));
      out[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255.0f));
      out[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255.0f));
      out[3] = static_cast<uint8_t>(std::lround(Clamp01(c.a) * 255.0f));
    }
  }
  return Texture::FromPng(EncodePng(image), name);
}

std::shared_ptr<Sprite> RoundedPanelSprite(int corner) {
  // Leaves 8 pixels between the borders to stretch: a corner of 16 gives a 40-pixel image.
  const int size = corner * 2 + 8;
  const float half = static_cast<float>(size) * 0.5f;
  auto texture = PaintTexture("RoundedPanel", size, size, [&](float x, float y) {
    const float d = RoundedBox({x - half, y - half}, Vec2(half - 1.0f), static_cast<float>(corner) - 1.0f);
    const float alpha = 1.0f - Smooth(-1.0f, 0.5f, d);
    // A lighter rim so the slicing shows at every size.
    const float rim = Smooth(-5.0f, -2.0f, d);
    const float shade = 0.85f + 0.15f * rim;
    return Color{shade, shade, shade, alpha};
  });
  const auto border = static_cast<float>(corner);
  return Sprite::Create(texture, "RoundedPanel", 100.0f, {0.5f, 0.5f}, {border, border, border, border});
}

std::shared_ptr<Sprite> StarSprite() {
  constexpr int kSize = 128;
  constexpr float kOuter = 60.0f;
  constexpr float kInner = 26.0f;
  constexpr float kSector = 2.0f * kPi / 5.0f;
  // The star's edge from an outer point (angle 0 of a sector) to the next inner point.
  const Vec2 outer(kOuter, 0.0f);
  const Vec2 inner(kInner * std::cos(kSector * 0.5f), kInner * std::sin(kSector * 0.5f));
  auto texture = PaintTexture("Star", kSize, kSize, [=](float x, float y) {
    const Vec2 p(x - kSize * 0.5f, kSize * 0.5f - y);
    const float angle = std::atan2(p.y, p.x) - kPi * 0.5f;  // a point straight up
    // fmod keeps the sign of its first argument and the angle can be negative, so a sector is
    // added to bring it into 0 to kSector.
    float a = std::fmod(angle, kSector);
    if (a < 0.0f) a += kSector;
    // Folds the sector about its middle, so that both halves use the one edge from outer to inner.
    a = std::fabs(a - kSector * 0.5f);
    a = kSector * 0.5f - a;  // 0 at a point, half a sector at an inner corner
    const Vec2 dir(std::cos(a), std::sin(a));
    const Vec2 edge = inner - outer;
    // Where the pixel's ray meets the line through outer and inner, by cross products: 60 at a = 0
    // and 26 at half a sector.
    const float reach = (outer.x * edge.y - outer.y * edge.x) / (dir.x * edge.y - dir.y * edge.x);
    // Distance to the edge along the ray, scaled to roughly pixels across it.
    const float d = (glm::length(p) - reach) * 0.6f;
    const float alpha = 1.0f - Smooth(-1.0f, 1.0f, d);
    const float outline = Smooth(-5.0f, -3.0f, d);
    const float v = 1.0f - 0.35f * outline;
    return Color{v, v, v, alpha};
  });
  return Sprite::Create(texture, "Star", 100.0f);
}

std::shared_ptr<Sprite> ArrowSprite() {
  constexpr int kWidth = 128;
  constexpr int kHeight = 64;
  auto texture = PaintTexture("Arrow", kWidth, kHeight, [](float x, float y) {
    const float up = kHeight * 0.5f - y;  // above the shaft's centre line when positive
    const bool shaft = x > 8.0f && x < 100.0f && std::fabs(up) < 8.0f;
    // The barb's height falls from 28 at x = 64 to 0 at x = 120; up >= 0 keeps it off the lower
    // side.
    const bool barb = x >= 64.0f && x < 120.0f && up >= 0.0f && up < (120.0f - x) * 0.5f;
    return shaft || barb ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0};
  });
  return Sprite::Create(texture, "Arrow", 100.0f, {0.0f, 0.5f});
}

std::shared_ptr<Texture> SoftDotTexture() {
  constexpr int kSize = 32;
  return PaintTexture("SoftDot", kSize, kSize, [](float x, float y) {
    // Reaches 1 at the middle of each image side, so the corners lie beyond it and come out clear.
    const float d = glm::length(Vec2(x, y) - Vec2(kSize * 0.5f)) / (kSize * 0.5f);
    return Color{1, 1, 1, 1.0f - Smooth(0.55f, 1.0f, d)};
  });
}

std::shared_ptr<Texture> RingTexture() {
  constexpr int kSize = 32;
  return PaintTexture("Ring", kSize, kSize, [](float x, float y) {
    // Distance from a circle of radius 12: opaque within 1 pixel, gone at 2.5, so the ring ends
    // 1.5 pixels short of the image's edge.
    const float d = std::fabs(glm::length(Vec2(x, y) - Vec2(kSize * 0.5f)) - 12.0f);
    return Color{1, 1, 1, 1.0f - Smooth(1.0f, 2.5f, d)};
  });
}

std::shared_ptr<Material> SandboxMaterial(World& world, const char* name, const char* shader) {
  RenderSystem* render = world.GetSystem<RenderSystem>();
  if (!render) return std::make_shared<Material>(nullptr, name);
  // An existing material is returned whatever shader is asked for, so a name must stand for one
  // shader.
  if (auto existing = render->Materials().Find(name)) return existing;
  auto material = std::make_shared<Material>(render->Shaders().Get(shader), name);
  render->Materials().Register(name, material);
  return material;
}

}  // namespace pigmenta
