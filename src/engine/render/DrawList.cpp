/*
 * Turns the batches and renderers a camera sees into a sorted list of items, then issues at most
 * one draw call for each batch, mesh or merged run of dynamic triangles. Build collects and sorts
 * the items and fills the CPU-side geometry in that order; Submit uploads it and walks the same
 * items. Submit uses the raw pointers and run indices of the latest Build, so the renderers,
 * batches, materials and textures must stay alive between the two.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

// A template because Item is private to DrawList and can't be named here. Depth outranks the ids:
// with equal queue and sorting keys, an item 12 units away draws before one 5 away, whatever their
// materials.
bool DrawsBefore(const auto& a, const auto& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.materialId != b.materialId) return a.materialId < b.materialId;
  if (a.textureId != b.textureId) return a.textureId < b.textureId;
  // Makes the order total: items equal in all other keys keep the order they were added in, which
  // std::sort alone doesn't promise.
  return a.sequence < b.sequence;
}

// Bit n stands for layer n: mask 5 (binary 101) shows layers 0 and 2 but not 1. The layer must lie
// in 0..31, as a longer shift is undefined.
bool Sees(const Camera& camera, int layer) { return (camera.CullingMask >> static_cast<unsigned>(layer)) & 1u; }

}  // namespace

void DrawList::AddItem(Item item, Vec3 position) {
  // Distance along forward, not straight-line distance: a camera at z = -10 looking along +z gives
  // everything at z = 0 depth 10, so such items tie and are grouped by the ids.
  item.depth = glm::dot(position - cameraPosition_, cameraForward_);
  item.sequence = static_cast<uint32_t>(items_.size());
  items_.push_back(item);
}

void DrawList::Build(const Camera& camera, std::span<StaticBatch* const> batches, std::span<Renderer* const> unbatched,
                     const MaterialFor& materialFor, RenderStats& stats) {
  items_.clear();
  // Set before the first AddItem, which measures depth against both.
  cameraPosition_ = camera.GetTransform().Position();
  cameraForward_ = camera.GetTransform().Forward();
  for (StaticBatch* batch : batches) {
    if (batch->VisibleCount() == 0 || !Sees(camera, batch->GetKey().objectLayer)) continue;
    Item item;
    item.type = ItemType::Batch;
    item.material = batch->GetMaterial().get();
    item.queue = item.material->RenderQueue();
    item.sortingLayer = batch->GetKey().sortingLayer;
    item.sortingOrder = batch->GetKey().sortingOrder;
    item.materialId = item.material->Id();
    item.batch = batch;
    AddItem(item, batch->Center());
  }
  for (Renderer* renderer : unbatched) {
    if (!renderer->IsActiveAndEnabled() || !Sees(camera, renderer->GetGameObject().Layer())) continue;
    const Material* material = materialFor(*renderer);
    // Every unbatched item therefore has a material, and the code below can dereference it
    // unchecked.
    if (!material) continue;
    Item item;
    item.type = renderer->Kind() == RendererKind::Mesh ? ItemType::Mesh : ItemType::Dynamic;
    item.material = material;
    item.texture = renderer->MainTextureOverride();
    item.queue = material->RenderQueue();
    item.sortingLayer = renderer->SortingLayer();
    item.sortingOrder = renderer->SortingOrder();
    item.materialId = material->Id();
    item.textureId = item.texture ? item.texture->Id() : 0;
    item.renderer = renderer;
    AddItem(item, renderer->SortPosition());
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return DrawsBefore(a, b); });
  // Must follow the sort, because runs are formed from neighbours in the final order.
  BuildDynamicGeometry(camera, stats);
}

void DrawList::BuildDynamicGeometry(const Camera& camera, RenderStats& stats) {
  geometry_.Clear();
  runs_.clear();
  const Transform& t = camera.GetTransform();
  const RenderView view{t.Position(), t.Forward(), t.Right(), t.Up(), camera.Orthographic};
  const Item* previous = nullptr;
  for (Item& item : items_) {
    if (item.type == ItemType::Dynamic) {
      // Only direct neighbours may join. Sprites with materials A, A, B, A make three runs; moving
      // the last A into the first run would draw it before B and break the order.
      const bool joins = previous && previous->type == ItemType::Dynamic && previous->material == item.material &&
                         previous->texture == item.texture;
      if (!joins) runs_.push_back({geometry_.indices.size(), 0, false});
      item.run = static_cast<int>(runs_.size()) - 1;
      item.renderer->AppendGeometry(view, geometry_);
      // Recomputed from the run's start after each append: 6 and then 12 indices give counts of 6
      // and 18.
      runs_.back().indexCount = geometry_.indices.size() - runs_.back().firstIndex;
    }
    // Set for batches and meshes too, so one standing between two sprites splits their run.
    previous = &item;
  }
  stats.dynamicVertices += static_cast<int>(geometry_.vertices.size());
}

void DrawList::Submit(RenderDevice& device, RenderStats& stats) {
  if (!geometry_.indices.empty()) {
    // Created on first use, because the GpuGeometry constructor calls GL and Build has to work
    // without it.
    if (!stream_) stream_ = std::make_unique<GpuGeometry>(true);
    stream_->Upload(geometry_.vertices, geometry_.indices);
  }
  // Passed for batches and the stream, whose vertices are taken as world positions; only meshes
  // pass a transform.
  const Mat4 identity(1.0f);
  for (const Item& item : items_) {
    switch (item.type) {
      case ItemType::Batch: {
        if (!device.Bind(*item.material, nullptr, identity)) break;
        item.batch->Geometry().Bind();
        item.batch->Geometry().DrawTriangles(0, item.batch->IndexCount());
        ++stats.drawCalls;
        ++stats.staticBatches;
        stats.triangles += static_cast<int64_t>(item.batch->IndexCount() / 3);
        break;
      }
      case ItemType::Mesh: {
        const auto& renderer = static_cast<const MeshRenderer&>(*item.renderer);
        // This copy keeps the mesh alive while its GPU pointer is in use.
        const std::shared_ptr<Mesh> mesh = renderer.GetMesh();
        const GpuGeometry* gpu = mesh ? mesh->Gpu() : nullptr;
        if (!gpu || !device.Bind(*item.material, nullptr, renderer.GetTransform().LocalToWorld())) break;
        gpu->Bind();
        gpu->DrawTriangles(0, gpu->IndexCount());
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(gpu->IndexCount() / 3);
        break;
      }
      case ItemType::Dynamic: {
        Run& run = runs_[static_cast<size_t>(item.run)];
        if (run.submitted || run.indexCount == 0) break;
        // The run's first item draws all of it and the others skip. Setting the flag before Bind
        // means a failed bind isn't retried for each item. The flag is reset only by Build, so
        // each Submit needs its own Build.
        run.submitted = true;
        if (!device.Bind(*item.material, item.texture, identity)) break;
        stream_->Bind();
        stream_->DrawTriangles(run.firstIndex, run.indexCount);
        ++stats.drawCalls;
        stats.triangles += static_cast<int64_t>(run.indexCount / 3);
        break;
      }
    }
  }
}

}  // namespace pigmenta
