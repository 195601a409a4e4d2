#pragma once
// UIRenderer: draws every canvas over the frame, after the cameras. Canvases go in sorting
// order; inside one, graphics draw in tree order (parents first, siblings in order), so the
// last drawn is on top, which is also the event system's hit order. A graphic joins an
// earlier draw call of the same texture, material and clipping when nothing drawn in
// between overlaps it on screen, so the result looks the same with far fewer calls. Group alpha
// multiplies down the tree; a RectMask clips its subtree with the scissor.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/GpuGeometry.h"
#include "engine/render/Vertex.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIGeometry.h"

namespace pigmenta {

class Font;
class Material;
class RenderDevice;
class ShaderLibrary;
class Texture;
class UIAssets;
class Window;
struct AtlasPage;

struct UIRenderStats {
  int drawCalls = 0;
  int vertices = 0;
  int graphics = 0;
};

class UIRenderer final : public EngineSystem {
 public:
  /// All three must outlive the renderer; it must be destroyed while the GL context lives.
  UIRenderer(Window& window, UIAssets& assets, ShaderLibrary& shaders);
  ~UIRenderer() override;
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  void OnRender(World& world) override;
  /// Builds the frame's vertex stream and draw list without drawing (benchmarks).
  void Prepare(World& world);
  const UIRenderStats& Stats() const { return stats_; }

 private:
  struct Clip {
    int x, y, width, height;
    bool operator==(const Clip&) const = default;
  };
  struct Draw {
    const Texture* texture;
    const Material* material;
    std::optional<Clip> clip;
    Vec2 boundsMin;
    Vec2 boundsMax;
    std::vector<uint32_t> indices;
    size_t firstIndex = 0;  // into indices_, once the frame is assembled
  };
  static constexpr int kMaxLookBack = 24;  // draws searched for a batch to join
  struct AtlasTexture {
    std::shared_ptr<Texture> texture;
    uint64_t version = 0;
  };

  void Walk(GameObject& object, float alpha, std::optional<Clip> clip, float canvasScale);
  Draw& NewDraw(const Texture* texture, const Material* material, const std::optional<Clip>& clip, Vec2 lo, Vec2 hi);
  void Append(const UIMesh& mesh, const Mat4& toScreen, const Texture* texture, const Material* material,
              const std::optional<Clip>& clip);
  const Texture* AtlasFor(Font& font, int page);

  Window& window_;
  UIAssets& assets_;
  std::unique_ptr<RenderDevice> device_;
  std::shared_ptr<Material> defaultMaterial_;
  std::unique_ptr<GpuGeometry> geometry_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Draw> draws_;  // the frame's are the first drawCount_
  size_t drawCount_ = 0;
  std::map<const Font*, std::vector<AtlasTexture>> atlases_;
  UIMesh scratch_;
  UIRenderStats stats_;
};

}  // namespace pigmenta
