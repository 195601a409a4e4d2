/*
 * Keeps track of renderers and cameras and turns them into frames. Added or changed renderers wait
 * in pending_ until PrepareFrame places each one either in a StaticBatch, keyed by material,
 * sorting and layer, or in unbatched_. DrawCamera then builds a draw list from both groups and
 * submits it through the device, once per camera. Each renderer's Slots() hold its positions in
 * these lists, so the lists and the slots must change together. Costs gather in current_ and are
 * published to stats_ when OnRender ends.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderReflection.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

namespace pigmenta {

// Effect templates name these renderers: keep their field registrations linked.
[[maybe_unused]] static const bool renderFieldsLinked = RenderComponentFieldsRegistered();
namespace {

struct DefaultMaterialInfo {
  const char* name;
  const char* shader;
};
// Indexed by RendererKind.
constexpr DefaultMaterialInfo kDefaults[] = {
    {"Default-Mesh", "Unlit/VertexColor"}, {"Default-Sprite", "Sprite"}, {"Default-Line", "Unlit/Texture"},
    {"Default-Line", "Unlit/Texture"},     {"Default-Particle", "Particle"},
};

// Removes in constant time by moving the last entry into the gap, so list order is not kept.
// Removing index 1 of {A, B, C} leaves {A, C} and sets C's slot to 1. When the removed entry is
// itself the last, its slot is written too, which is why callers set it to -1 afterwards.
template <typename T>
void SwapRemove(std::vector<T*>& list, int index, int T::SystemSlots::*slot) {
  T* last = list.back();
  list[static_cast<size_t>(index)] = last;
  (last->Slots().*slot) = index;
  list.pop_back();
}

}  // namespace

RenderSystem::RenderSystem(Window& window, Color emptyFrameColor)
    : window_(window),
      emptyFrameColor_(emptyFrameColor),
      shaders_(std::make_unique<ShaderLibrary>()),
      materials_(std::make_unique<MaterialRegistry>()),
      device_(std::make_unique<RenderDevice>(*shaders_)) {}

RenderSystem::~RenderSystem() {
  // Renderers outliving the system (a World torn down after it) must not call back.
  for (Renderer* r : unbatched_) r->Slots() = {};
  for (Renderer* r : pending_) r->Slots() = {};
  // Batched renderers are not in unbatched_, so their batches have to let go of them before being
  // destroyed.
  for (auto& [key, batch] : batches_) batch->DetachAll();
  batches_.clear();
}

int RenderSystem::ScreenWidth() const { return window_.DrawableWidth(); }
int RenderSystem::ScreenHeight() const { return window_.DrawableHeight(); }

const std::shared_ptr<Texture>& RenderSystem::WhiteTexture() { return device_->WhiteTexture(); }

// Looks in the cache, then the registry, and creates the material only if both lack it. A material
// registered under the default name before first use is therefore taken as the default. The two
// "Default-Line" kinds end up sharing one material: the second finds what the first registered.
std::shared_ptr<Material> RenderSystem::DefaultMaterial(RendererKind kind) {
  const auto index = static_cast<size_t>(kind);
  if (!defaults_[index]) {
    const DefaultMaterialInfo& info = kDefaults[index];
    if (auto existing = materials_->Find(info.name)) {
      defaults_[index] = existing;
    } else {
      defaults_[index] = std::make_shared<Material>(shaders_->Get(info.shader), info.name);
      materials_->Register(info.name, defaults_[index]);
    }
  }
  return defaults_[index];
}

Camera* RenderSystem::MainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag(Camera::kMainCameraTag)) return camera;
  }
  return nullptr;
}

void RenderSystem::AddCamera(Camera& camera) {
  // Registering twice would draw the camera twice a frame. The order of adding is kept, and it
  // decides between cameras of equal Depth.
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) { std::erase(cameras_, &camera); }

void RenderSystem::AddRenderer(Renderer& renderer) {
  if (renderer.Slots().system) return;
  renderer.Slots().system = this;
  OnRendererChanged(renderer);
}

// The slots are cleared last because the two steps before find the renderer's list positions and
// batch through them.
void RenderSystem::RemoveRenderer(Renderer& renderer) {
  if (renderer.Slots().system != this) return;
  RemovePending(renderer);
  Unplace(renderer);
  renderer.Slots() = {};
}

// Queues the renderer at most once: its slot holds its index in pending_, and -1 means not queued.
// It stays in its old batch or in unbatched_ until PrepareFrame places it again.
void RenderSystem::OnRendererChanged(Renderer& renderer) {
  // Placing waits for the frame: a renderer set up field by field is placed once.
  if (renderer.Slots().pending >= 0) return;
  renderer.Slots().pending = static_cast<int>(pending_.size());
  pending_.push_back(&renderer);
}

void RenderSystem::OnLayerChanged(GameObject& object) {
  for (const auto& component : object.Components()) {
    auto* renderer = GameObject::As<MeshRenderer>(component.get());
    // The layer is part of the batch key, so a batched renderer has to be placed again when it
    // changes.
    if (renderer && renderer->Slots().system == this && renderer->Slots().batch) OnRendererChanged(*renderer);
  }
}

void RenderSystem::OnRendererVisibility(Renderer& renderer) {
  Renderer::SystemSlots& slots = renderer.Slots();
  // A pending renderer is about to be placed again, so its present batch need not be updated. Only
  // mesh renderers are ever put in a batch, which makes the cast valid.
  if (slots.pending < 0 && slots.batch) slots.batch->UpdateVisibility(static_cast<MeshRenderer&>(renderer), current_);
}

void RenderSystem::RemovePending(Renderer& renderer) {
  if (renderer.Slots().pending < 0) return;
  SwapRemove(pending_, renderer.Slots().pending, &Renderer::SystemSlots::pending);
  renderer.Slots().pending = -1;
}

void RenderSystem::AddUnbatched(Renderer& renderer) {
  if (renderer.Slots().unbatched >= 0) return;
  renderer.Slots().unbatched = static_cast<int>(unbatched_.size());
  unbatched_.push_back(&renderer);
}

void RenderSystem::RemoveUnbatched(Renderer& renderer) {
  if (renderer.Slots().unbatched < 0) return;
  SwapRemove(unbatched_, renderer.Slots().unbatched, &Renderer::SystemSlots::unbatched);
  renderer.Slots().unbatched = -1;
}

void RenderSystem::Unplace(Renderer& renderer) {
  if (StaticBatch* batch = renderer.Slots().batch) batch->Remove(static_cast<MeshRenderer&>(renderer));
  RemoveUnbatched(renderer);
}

StaticBatch& RenderSystem::BatchFor(const std::shared_ptr<Material>& material, const StaticBatch::Key& key) {
  // operator[] inserts an empty pointer for a new key, and the next line fills it. Being held by
  // pointer, a batch keeps its address while the map changes.
  auto& slot = batches_[key];
  if (!slot) slot = std::make_unique<StaticBatch>(material, key);
  return *slot;
}

// Leaves the old place first, so a renderer is never in a batch and in unbatched_ at once. Only
// valid, non-empty meshes of at most kMaxBatchedVertices vertices are batched; a missing mesh, a
// larger one or another renderer kind goes to unbatched_.
void RenderSystem::Place(Renderer& renderer) {
  Unplace(renderer);
  if (renderer.Kind() == RendererKind::Mesh) {
    auto& meshRenderer = static_cast<MeshRenderer&>(renderer);
    std::shared_ptr<Mesh> mesh = meshRenderer.GetMesh();
    if (mesh && mesh->IndexCount() > 0 && mesh->VertexCount() <= MeshRenderer::kMaxBatchedVertices && mesh->IsValid()) {
      std::shared_ptr<Material> material = renderer.SharedMaterial() ? renderer.SharedMaterial() : DefaultMaterial(renderer.Kind());
      const StaticBatch::Key key{material->Id(), renderer.SortingLayer(), renderer.SortingOrder(),
                                 renderer.GetGameObject().Layer()};
      BatchFor(material, key).Add(meshRenderer, std::move(mesh));
      return;
    }
  }
  AddUnbatched(renderer);
}

// Picks up what was created before the system was there. Objects already registered are left alone
// by the two Add calls, so finding them again does no harm.
void RenderSystem::Adopt(World& world) {
  adopted_ = true;
  for (Renderer* renderer : world.FindObjectsOfType<Renderer>()) AddRenderer(*renderer);
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera->IsActiveAndEnabled()) AddCamera(*camera);
  }
}

// Brings batches up to date in a fixed order: place pending renderers, refresh, place the misfits
// again, then upload. Uploading comes last so that it covers members that moved during the earlier
// steps.
void RenderSystem::PrepareFrame() {
  while (!pending_.empty()) {
    Renderer* renderer = pending_.back();
    // Taking from the back leaves the indices of the remaining entries right.
    pending_.pop_back();
    renderer->Slots().pending = -1;
    Place(*renderer);
  }
  misfits_.clear();
  for (auto& [key, batch] : batches_) batch->Refresh(misfits_, current_);
  // Misfits are gathered first and moved after the loop, because Place can add batches to the map
  // being walked.
  for (MeshRenderer* renderer : misfits_) Place(*renderer);
  batchList_.clear();
  current_.staticMembers = 0;
  for (auto it = batches_.begin(); it != batches_.end();) {
    if (it->second->MemberCount() == 0) {
      // erase returns the next iterator, so the loop must not advance as well. batchList_ was
      // emptied above and takes only surviving batches, so it holds no pointer to an erased one.
      it = batches_.erase(it);
      continue;
    }
    it->second->Upload(current_);
    current_.staticMembers += it->second->MemberCount();
    batchList_.push_back(it->second.get());
    ++it;
  }
}

const Material* RenderSystem::MaterialFor(const Renderer& renderer) {
  const Material* material = renderer.SharedMaterial().get();
  return material ? material : DefaultMaterial(renderer.Kind()).get();
}

void RenderSystem::DrawCamera(Camera& camera) {
  if (camera.TargetTexture) camera.TargetTexture->BindForDrawing();
  else window_.BindDefaultFramebuffer();
  const GameTime& time = camera.GetWorld().Time();
  const Vec2 target = camera.TargetTexture ? Vec2(camera.TargetTexture->Width(), camera.TargetTexture->Height())
                                           : Vec2(window_.ScreenWidth(), window_.ScreenHeight());
  // Starting a pass per camera also drops the device's cached state, and it comes before the clear
  // so that no scissor box limits it.
  device_->BeginPass(camera.ViewProjectionMatrix(),
                     Vec4(static_cast<float>(time.TimeSinceSceneLoad()), static_cast<float>(time.gameTime),
                          static_cast<float>(time.deltaTime), static_cast<float>(time.realTime)),
                     target);
  device_->Clear(camera.ClearFlags, camera.BackgroundColor);
  drawList_.Build(camera, batchList_, unbatched_, [this](const Renderer& r) { return MaterialFor(r); }, current_);
  drawList_.Submit(*device_, current_);
  // Resolved right after drawing, so a later camera can sample this target's colour texture.
  if (camera.TargetTexture) camera.TargetTexture->Resolve();
  ++current_.cameras;
}

void RenderSystem::RenderCamera(Camera& camera) {
  PrepareFrame();
  DrawCamera(camera);
  glBindVertexArray(0);
}

const DrawList& RenderSystem::BuildDrawList(Camera& camera) {
  PrepareFrame();
  drawList_.Build(camera, batchList_, unbatched_, [this](const Renderer& r) { return MaterialFor(r); }, current_);
  return drawList_;
}

void RenderSystem::WaitForGpu() const { glFinish(); }

void RenderSystem::OnRender(World& world) {
  if (!adopted_) Adopt(world);
  PrepareFrame();
  order_.clear();
  for (Camera* camera : cameras_) {
    if (camera->IsActiveAndEnabled()) order_.push_back(camera);
  }
  // Offscreen cameras come first so their textures are ready for window cameras. An offscreen
  // camera of Depth 5 and window cameras of Depth 0 and -1 draw as 5, -1, 0. The stable sort keeps
  // ties in the order of adding.
  std::stable_sort(order_.begin(), order_.end(), [](const Camera* a, const Camera* b) {
    const bool aScreen = !a->TargetTexture;
    const bool bScreen = !b->TargetTexture;
    if (aScreen != bScreen) return !aScreen;
    return a->Depth < b->Depth;
  });
  const auto firstScreen = std::find_if(order_.begin(), order_.end(), [](const Camera* c) { return !c->TargetTexture; });
  // Only the first window camera matters: if it clears to a colour, the old pixels are gone before
  // later cameras draw on top.
  if (firstScreen == order_.end() || (*firstScreen)->ClearFlags != CameraClearFlags::SolidColor) {
    // Nothing would clear the window: last frame's pixels must not show through.
    window_.BindDefaultFramebuffer();
    device_->Clear(CameraClearFlags::SolidColor, emptyFrameColor_);
  }
  for (Camera* camera : order_) DrawCamera(*camera);
  glBindVertexArray(0);
  // glGetError is called before the flag is tested, so errors are still taken from GL after the
  // first report.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
    // Once: a driver error repeats every frame and would drown the log.
    LogError("GL error 0x{0:X} while rendering a frame", error);
    reportedGlError_ = true;
  }
  window_.BindDefaultFramebuffer();
  // Published only once all cameras are drawn, so Stats() never shows a half-counted frame.
  stats_ = current_;
  current_ = {};
}

}  // namespace pigmenta
