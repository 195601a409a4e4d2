// "gradient": the camera's two-colour background quad (as the level's background is
// drawn, just in front of the far plane) and two panels with the interface gradient, one
// vertical and one radial.

#include <cmath>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// A quad of the given half size with uv0 and uv1 over 0..1 and `top`/`bottom` vertex colours.
std::shared_ptr<Mesh> Quad(const char* name, Vec2 half, float z, Color top, Color bottom) {
  auto mesh = std::make_shared<Mesh>(name);
  // Corner order is top left, top right, bottom left, bottom right. The colours and both uv sets
  // below follow it, so reordering one list means reordering them all.
  mesh->SetPositions({{-half.x, half.y, z}, {half.x, half.y, z}, {-half.x, -half.y, z}, {half.x, -half.y, z}});
  const Color colors[4] = {top, top, bottom, bottom};
  mesh->SetColors(colors);
  mesh->SetUv(0, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
  mesh->SetUv(1, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});  // the gradient's extent
  // Both triangles run clockwise with y up: top left, top right, bottom left, then top right,
  // bottom right, bottom left.
  mesh->SetIndices({0, 1, 2, 1, 3, 2});
  return mesh;
}

// `position` is local to the parent, so a quad hung under the camera moves with it.
MeshRenderer& AddQuadObject(World& world, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                            std::shared_ptr<Material> material, Vec3 position) {
  GameObject* object = world.CreateObject(name, &parent);
  object->GetTransform().SetLocalPosition(position);
  object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::move(material));
  return *renderer;
}

}  // namespace

void AddGradientBackground(World& world, Transform& cameraTransform) {
  const Camera* camera = cameraTransform.GetGameObject().GetComponent<Camera>();
  // The fallbacks apply when the object carries no Camera; 0.5625 is a 9:16 portrait view.
  const float far = camera ? camera->FarClipPlane : 1000.0f;
  const float fov = camera ? camera->FieldOfView : 60.0f;
  const float aspect = camera ? camera->Aspect() : 0.5625f;
  // Sized as the level's background: generous enough to cover the view at that distance.
  const float h = (far - 1.0f) * 2.0f * std::tan(fov * 0.5f * kDeg2Rad);
  auto material = SandboxMaterial(world, "CameraGradient", "Unlit/CameraGradient");
  material->SetColor("_TopColor", {0.16f, 0.20f, 0.45f, 1});
  material->SetColor("_BottomColor", {0.55f, 0.25f, 0.45f, 1});
  material->SetRenderQueue(Material::kQueueBackground);
  // h is the full view height at distance far - 1, but Quad takes half sizes, so the quad spans
  // about twice the view each way. With far 1000 and a 60 degree field of view, h is 999 * 2 *
  // 0.577, about 1153, while half the view is about 577. The mesh lies at z 1 inside an object at
  // far - 2, which puts it one unit before the far plane.
  MeshRenderer& renderer = AddQuadObject(world, cameraTransform, "Gradient Plane",
                                         Quad("GradientPlane", {aspect * h, h}, 1.0f, Color::White(), Color::Black()),
                                         material, {0, 0, far - 2.0f});
  renderer.GetGameObject().SetLayer(7);
}

// Both panels use the same shader and differ in their colours and in the sign of
// _VerticalOrRadial. With a half height of 2.2 around y 2.6 and -2.6 they leave a gap from -0.4 to
// 0.4.
void AddGradientPanels(World& world, Transform& root) {
  auto vertical = SandboxMaterial(world, "UIBackVertical", "Unlit/Gradient");
  vertical->SetColor("_Color1", {0.1725f, 0.4039f, 0.5568f, 1});
  vertical->SetColor("_Color2", {0.16f, 0.56f, 0.56f, 1});
  vertical->SetFloat("_VerticalOrRadial", 1.0f);
  auto radial = SandboxMaterial(world, "UIBackRadial", "Unlit/Gradient");
  radial->SetColor("_Color1", {0.35f, 0.10f, 0.40f, 1});
  radial->SetColor("_Color2", {1.0f, 0.70f, 0.35f, 1});
  radial->SetFloat("_VerticalOrRadial", -1.0f);
  AddQuadObject(world, root, "Vertical", Quad("Panel", {2.6f, 2.2f}, 0, Color::White(), Color::White()), vertical,
                {0, 2.6f, 0});
  AddQuadObject(world, root, "Radial", Quad("Panel", {2.6f, 2.2f}, 0, Color::White(), Color::White()), radial,
                {0, -2.6f, 0});
}

bool BuildGradientScene(World& world) {
  if (!SandboxReady(world)) return false;
  // The background reads the camera's lens and becomes a child of its transform, so the camera has
  // to exist first.
  Camera& camera = AddSandboxCamera(world, Color::Black());
  AddGradientBackground(world, camera.GetTransform());
  AddGradientPanels(world, AddSandboxRoot(world, "Panels", nullptr, {0, 0, 0}));
  return true;
}

}  // namespace pigmenta
