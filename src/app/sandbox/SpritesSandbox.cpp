// "sprites": procedurally drawn sprites: one rounded panel 9-sliced at three sizes with
// its corners kept, tinted and faded stars that spin, and an arrow flipped each way.

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxMotion.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// The parent is given at creation, so `position` is local to it. The sprite pointer comes by value
// and is moved in, which leaves the caller's own pointer usable for the next object.
SpriteRenderer& AddSprite(World& world, Transform& parent, const char* name, std::shared_ptr<Sprite> sprite,
                          Vec3 position, Color tint) {
  GameObject* object = world.CreateObject(name, &parent);
  object->GetTransform().SetLocalPosition(position);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->SpriteAsset = std::move(sprite);
  renderer->Color = tint;
  return *renderer;
}

}  // namespace

// Everything is placed relative to root, so a caller moves the whole group through that transform.
// Each sprite is made once and shared by the objects that show it.
void AddSpritesContent(World& world, Transform& root) {
  const std::shared_ptr<Sprite> panel = RoundedPanelSprite(24);
  const struct {
    Vec3 position;
    Vec2 size;
    Color tint;
  } panels[] = {
      {{-1.9f, 3.6f, 0}, {1.0f, 1.0f}, {0.0f, 0.69f, 0.76f, 1}},
      {{0.9f, 3.6f, 0}, {3.4f, 1.2f}, {1.0f, 0.55f, 0.25f, 1}},
      {{-1.5f, 0.9f, 0}, {2.2f, 2.8f}, {0.55f, 0.35f, 0.85f, 1}},
  };
  for (const auto& p : panels) {
    SpriteRenderer& r = AddSprite(world, root, "Panel", panel, p.position, p.tint);
    r.DrawMode = SpriteDrawMode::Sliced;
    // The panels differ in Size and not in scale: scaling would stretch the rounded corners too,
    // while slicing lets the 3.4 by 1.2 panel keep the corners of the 1 by 1 one.
    r.Size = p.size;
  }
  const std::shared_ptr<Sprite> star = StarSprite();
  const Color starTints[] = {{1, 0.85f, 0.2f, 1}, {1, 0.45f, 0.6f, 1}, {0.5f, 0.9f, 1, 0.6f}};
  // The stars step down while size and spin grow: i = 0, 1, 2 gives y 2.0, 0.9, -0.2, scale 0.7,
  // 0.95, 1.2 and 40, 80, 120 degrees per second.
  for (int i = 0; i < 3; ++i) {
    SpriteRenderer& r = AddSprite(world, root, "Star", star, {1.4f, 2.0f - 1.1f * float(i), 0}, starTints[i]);
    r.GetTransform().SetLocalScale(Vec3(0.7f + 0.25f * float(i)));
    r.SetSortingOrder(1);
    // PathAmplitude stays zero, so the motion turns the star and leaves its position alone.
    r.GetGameObject().AddComponent<SandboxMotion>()->SpinDegreesPerSecond = 40.0f * float(i + 1);
  }
  const std::shared_ptr<Sprite> arrow = ArrowSprite();
  const struct {
    Vec3 position;
    bool flipX;
    bool flipY;
  } arrows[] = {{{-2.6f, -2.4f, 0}, false, false}, {{2.6f, -2.4f, 0}, true, false},
                {{-2.6f, -3.8f, 0}, false, true},  {{2.6f, -3.8f, 0}, true, true}};
  for (const auto& a : arrows) {
    SpriteRenderer& r = AddSprite(world, root, "Arrow", arrow, a.position, {0.9f, 0.95f, 1.0f, 1});
    r.FlipX = a.flipX;
    r.FlipY = a.flipY;
  }
}

bool BuildSpritesScene(World& world) {
  if (!SandboxReady(world)) return false;
  AddSandboxCamera(world, {0.12f, 0.10f, 0.22f, 1.0f});
  AddSpritesContent(world, AddSandboxRoot(world, "Sprites", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
