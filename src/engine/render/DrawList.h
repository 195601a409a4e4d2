#pragma once
// DrawList: what one camera draws in one frame, in order. Persistent batches enter as one
// item each; large meshes as one item each; dynamic renderers (sprites, lines, trails,
// particles) append their triangles to one per-camera stream, and neighbours in the order
// that share a material and texture become one draw call.
//
// Order: material render queue, sorting layer, sorting order, distance from the camera
// (farther first), then material and texture ids so equal keys keep together. Owned by the
// RenderSystem; Build needs no GL, Submit does.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuGeometry.h"
#include "engine/render/RenderTypes.h"

namespace pigmenta {

class Camera;
class Material;
class RenderDevice;
class Renderer;
class StaticBatch;
class Texture;

class DrawList {
 public:
  /// The material a renderer draws with (its own, or the default for its kind).
  using MaterialFor = std::function<const Material*(const Renderer&)>;

  /// Collects and orders what `camera` sees and builds the dynamic geometry.
  void Build(const Camera& camera, std::span<StaticBatch* const> batches, std::span<Renderer* const> unbatched,
             const MaterialFor& materialFor, RenderStats& stats);
  /// Draws the built list into the bound target.
  void Submit(RenderDevice& device, RenderStats& stats);

  size_t ItemCount() const { return items_.size(); }
  size_t DynamicVertexCount() const { return geometry_.vertices.size(); }

 private:
  enum class ItemType : uint8_t { Batch, Mesh, Dynamic };
  struct Item {
    int queue = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
    uint32_t materialId = 0;
    uint32_t textureId = 0;
    uint32_t sequence = 0;
    ItemType type = ItemType::Dynamic;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    StaticBatch* batch = nullptr;
    Renderer* renderer = nullptr;
    int run = -1;  // dynamic items: the stream run they belong to
  };
  // A stretch of the stream drawn in one call.
  struct Run {
    size_t firstIndex = 0;
    size_t indexCount = 0;
    bool submitted = false;
  };

  void AddItem(Item item, Vec3 position);
  void BuildDynamicGeometry(const Camera& camera, RenderStats& stats);

  std::vector<Item> items_;
  std::vector<Run> runs_;
  DynamicGeometry geometry_;
  std::unique_ptr<GpuGeometry> stream_;
  Vec3 cameraPosition_{0.0f};
  Vec3 cameraForward_{0.0f, 0.0f, 1.0f};
};

}  // namespace pigmenta
