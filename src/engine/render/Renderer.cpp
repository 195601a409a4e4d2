/*
 * Holds a renderer's material and sorting keys and passes each effective change on to the render
 * system. The setters return early when the value is unchanged, so setting an equal value costs no
 * notification. Awake offers the renderer to the world's system; later reports go through
 * slots_.system and are dropped while it is null.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  // The new material counts as shared even if another renderer's own copy was passed in, so the
  // next GetMaterial copies it again.
  ownsMaterial_ = false;
  NotifyChanged();
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    // With neither a material nor a system nothing is stored, so a later call can still make the
    // copy.
    std::shared_ptr<Material> source = material_;
    if (!source && slots_.system) source = slots_.system->DefaultMaterial(kind_);
    if (!source) return nullptr;
    material_ = source->Copy();
    ownsMaterial_ = true;
    NotifyChanged();
  }
  return material_;
}

void Renderer::SetSortingLayer(int layer) {
  if (layer == sortingLayer_) return;
  sortingLayer_ = layer;
  NotifyChanged();
}

void Renderer::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  NotifyChanged();
}

Vec3 Renderer::SortPosition() const { return GetTransform().Position(); }

void Renderer::NotifyChanged() {
  if (slots_.system) slots_.system->OnRendererChanged(*this);
}

void Renderer::Awake() {
  if (RenderSystem* system = GetWorld().GetSystem<RenderSystem>()) system->AddRenderer(*this);
  OnRendererAwake();
}

void Renderer::OnEnable() {
  // A render system added after this renderer was created adopts it on its first frame;
  // until then there is nobody to tell.
  if (slots_.system) slots_.system->OnRendererVisibility(*this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  if (slots_.system) slots_.system->OnRendererVisibility(*this);
  OnRendererDisable();
}

void Renderer::OnDestroy() {
  if (slots_.system) slots_.system->RemoveRenderer(*this);
}

}  // namespace pigmenta
