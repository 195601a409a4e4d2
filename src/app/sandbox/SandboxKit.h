#pragma once
// Shared pieces of the sandbox scenes: the camera the game uses (perspective, 10 units back
// from the picture plane) and procedurally drawn images, encoded to PNG and decoded again
// so the scenes exercise the same path as shipped sprites.

#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace pigmenta {

class Camera;
class Material;
class RenderSystem;
class Sprite;
class Texture;
class Transform;
class World;
struct SpriteBorder;

/// True when the world has a render system; otherwise logs why a scene cannot be built.
bool SandboxReady(World& world);
/// A perspective camera at (0, 0, -10) looking at the xy plane, tagged "MainCamera".
Camera& AddSandboxCamera(World& world, Color clear);
/// A child of `parent` (or a root) at `position`, scaled by `scale`.
Transform& AddSandboxRoot(World& world, const char* name, Transform* parent, Vec3 position, float scale = 1.0f);

/// Draws a `width` x `height` RGBA image with `shade(x, y)` (pixel centres, y down,
/// returning straight-alpha colours) and loads it as a texture through PNG bytes.
std::shared_ptr<Texture> PaintTexture(const char* name, int width, int height,
                                      const std::function<Color(float x, float y)>& shade);
/// A white rounded rectangle with a soft edge, for 9-slicing (`corner` pixels of border).
std::shared_ptr<Sprite> RoundedPanelSprite(int corner);
/// A five-pointed white star with a darker outline.
std::shared_ptr<Sprite> StarSprite();
/// An arrow pointing right with its barb on the upper side only, so both flips show.
std::shared_ptr<Sprite> ArrowSprite();
/// A soft round dot (a trail's head).
std::shared_ptr<Texture> SoftDotTexture();
/// A thin ring (collision marks).
std::shared_ptr<Texture> RingTexture();

/// A material on a built-in shader, registered under `name` in the world's registry.
std::shared_ptr<Material> SandboxMaterial(World& world, const char* name, const char* shader);

}  // namespace pigmenta
