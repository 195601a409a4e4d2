#pragma once
// Renderer: the base of every component that draws (mesh, sprite, line, trail and
// particle renderers). It carries the material and the sorting keys, and keeps the
// RenderSystem told about itself: it registers when created, reports when it is switched
// on or off (enabled flag or its object's activation) and when its batch key changes, and
// leaves when destroyed.
//
// Draw order within a camera: the material's render queue, then SortingLayer, then
// SortingOrder (lower first), then distance from the camera (farther first). Renderers
// with the same material, sorting layer and order are batched into one draw call.

#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;
class RenderSystem;
class StaticBatch;
class Texture;

enum class RendererKind { Mesh, Sprite, Line, Trail, Particles };

class Renderer : public Component {
 public:
  RendererKind Kind() const { return kind_; }

  /// The material renderers share (may be empty: the system's default for the kind draws).
  const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own material: a copy of the shared one (or of the kind's default),
  /// made on the first call, so changes to it affect this renderer alone (and take it out
  /// of the shared batch). nullptr only without a material and without a render system.
  std::shared_ptr<Material> GetMaterial();
  bool HasOwnMaterial() const { return ownsMaterial_; }

  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  /// Dynamic renderers append their world-space triangles for one camera here.
  virtual void AppendGeometry(const RenderView& /*view*/, DynamicGeometry& /*out*/) {}
  /// The point whose distance from the camera orders this renderer among equals.
  virtual Vec3 SortPosition() const;
  /// A texture that replaces the material's "_MainTex" (a sprite's texture), or nullptr.
  virtual const Texture* MainTextureOverride() const { return nullptr; }

  /// Bookkeeping of the RenderSystem; not for other callers.
  struct SystemSlots {
    RenderSystem* system = nullptr;
    int unbatched = -1;  // index in the system's list of renderers drawn one by one
    int pending = -1;    // index in the system's list of renderers to place before drawing
    StaticBatch* batch = nullptr;
    int batchMember = -1;
  };
  SystemSlots& Slots() { return slots_; }

  void Awake() final;
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  explicit Renderer(RendererKind kind) : kind_(kind) {}
  /// Hooks for the kinds, run after the renderer's own bookkeeping.
  virtual void OnRendererAwake() {}
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}
  /// Tells the system that what decides this renderer's batch (material, sorting, mesh) changed.
  void NotifyChanged();

  // The kinds reflect these as template fields; templates set them before Awake, later
  // changes go through the setters.
  std::shared_ptr<Material> material_;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;

 private:
  RendererKind kind_;
  bool ownsMaterial_ = false;
  SystemSlots slots_;
};

}  // namespace pigmenta
