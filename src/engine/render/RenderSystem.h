#pragma once
// RenderSystem: draws the frame. Every enabled camera renders in order (target textures
// first, then by Depth) what its culling mask sees, into its RenderTexture or the window.
// A frame with no camera drawing to the window is cleared to the empty-frame colour.
//
// It owns the shader library, the material registry, the persistent batches of small
// mesh renderers and the GL device state. Renderers and cameras find it through their
// World, so add it (World::AddSystem) before the scene is built; renderers made before it
// are adopted on its first frame. It must be destroyed while the window's GL context is
// current (the World's systems go before the window in AppHost).

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/EngineSystem.h"

namespace pigmenta {

class Camera;
class Material;
class MaterialRegistry;
class RenderDevice;
class ShaderLibrary;
class Texture;
class Window;

class RenderSystem final : public EngineSystem {
 public:
  /// `window` must outlive the system.
  explicit RenderSystem(Window& window, Color emptyFrameColor = Color::Black());
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void OnRender(World& world) override;
  /// A batched renderer of `object` now belongs with its new layer's batch.
  void OnLayerChanged(GameObject& object) override;

  ShaderLibrary& Shaders() { return *shaders_; }
  MaterialRegistry& Materials() { return *materials_; }
  /// The material a renderer of this kind draws with when it has none ("Default-Mesh",
  /// "Default-Sprite", "Default-Line", "Default-Particle"; also in the registry).
  std::shared_ptr<Material> DefaultMaterial(RendererKind kind);
  const std::shared_ptr<Texture>& WhiteTexture();
  void SetEmptyFrameColor(Color color) { emptyFrameColor_ = color; }

  /// What the last rendered frame cost.
  const RenderStats& Stats() const { return stats_; }
  /// The window's drawable size in pixels.
  int ScreenWidth() const;
  int ScreenHeight() const;
  /// The first enabled camera tagged "MainCamera", or nullptr.
  Camera* MainCamera() const;

  /// Renders one camera now, into its target (outside the frame: the share screenshot).
  void RenderCamera(Camera& camera);
  /// Brings batches up to date and builds `camera`'s draw list without drawing it; for
  /// benchmarks and diagnostics. Returns the list (valid until the next render).
  const DrawList& BuildDrawList(Camera& camera);
  /// Blocks until the GPU has finished every command issued so far (benchmarks time whole
  /// frames with it; the frame loop never needs it).
  void WaitForGpu() const;

  // Called by renderers and cameras; not for other callers.
  void AddRenderer(Renderer& renderer);
  void RemoveRenderer(Renderer& renderer);
  void OnRendererChanged(Renderer& renderer);
  void OnRendererVisibility(Renderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);

 private:
  void Adopt(World& world);
  void PrepareFrame();
  void Place(Renderer& renderer);
  void Unplace(Renderer& renderer);
  void AddUnbatched(Renderer& renderer);
  void RemoveUnbatched(Renderer& renderer);
  void RemovePending(Renderer& renderer);
  StaticBatch& BatchFor(const std::shared_ptr<Material>& material, const StaticBatch::Key& key);
  void DrawCamera(Camera& camera);
  const Material* MaterialFor(const Renderer& renderer);

  Window& window_;
  Color emptyFrameColor_;
  std::unique_ptr<ShaderLibrary> shaders_;
  std::unique_ptr<MaterialRegistry> materials_;
  std::unique_ptr<RenderDevice> device_;
  std::shared_ptr<Material> defaults_[5];
  std::map<StaticBatch::Key, std::unique_ptr<StaticBatch>> batches_;
  std::vector<StaticBatch*> batchList_;
  std::vector<Renderer*> unbatched_;
  std::vector<Renderer*> pending_;
  std::vector<MeshRenderer*> misfits_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> order_;
  DrawList drawList_;
  RenderStats current_;
  RenderStats stats_;
  bool adopted_ = false;
  bool reportedGlError_ = false;
};

}  // namespace pigmenta
