// "render": every sandbox feature in one view over the camera's gradient background: the
// broken picture, the gradient panels, sprites, lines and trail, and the debris.

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace pigmenta {

bool BuildRenderScene(World& world) {
  if (!SandboxReady(world)) return false;
  Camera& camera = AddSandboxCamera(world, Color::Black());
  AddGradientBackground(world, camera.GetTransform());
  // Three bands: picture and panels, the debris over the middle, sprites and lines below.
  AddMeshContent(world, AddSandboxRoot(world, "Picture", nullptr, {-1.55f, 3.3f, 0}, 0.42f));
  AddGradientPanels(world, AddSandboxRoot(world, "Panels", nullptr, {1.7f, 3.3f, 0}, 0.42f));
  AddParticlesContent(world, AddSandboxRoot(world, "Particles", nullptr, {0.0f, 0.1f, -0.5f}, 0.5f));
  AddSpritesContent(world, AddSandboxRoot(world, "Sprites", nullptr, {-1.6f, -3.6f, 0}, 0.42f));
  AddLinesContent(world, AddSandboxRoot(world, "Lines", nullptr, {1.6f, -3.6f, 0}, 0.42f));
  return true;
}

}  // namespace pigmenta
