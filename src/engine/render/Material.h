#pragma once
// Material: a shader with named float, colour, vector and texture properties, plus the
// fixed-function state it draws with (blending, depth, culling) and its render queue.
//
// Materials are shared through std::shared_ptr. Renderers that share one material (and
// sorting layer and order) draw in one batch; Renderer::GetMaterial() gives a renderer its
// own copy the first time it is asked, so changing that copy never touches the shared
// material or the other renderers. Copy() makes an independent material explicitly (an
// appearance phase copying its template material, say).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialProperty.h"

namespace pigmenta {

class Shader;
class Texture;

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive };
enum class CullMode { Off, Back, Front };

struct RenderState {
  BlendMode blend = BlendMode::Alpha;
  bool depthTest = false;
  bool depthWrite = false;
  CullMode cull = CullMode::Off;  // front faces wind clockwise on screen
  bool operator==(const RenderState&) const = default;
};

class Material {
 public:
  // Render queues: lower queues draw first, whatever their sorting layer.
  static constexpr int kQueueBackground = 1000;
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;
  static constexpr int kQueueOverlay = 4000;

  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

  /// A new material with the same shader, properties and state, named "<name> (Instance)".
  std::shared_ptr<Material> Copy() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  void SetFloat(std::string_view name, float value);
  void SetColor(std::string_view name, const Color& value);
  void SetVector(std::string_view name, Vec4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  /// The material's value, else the shader's default, else 0 (white for colours).
  float GetFloat(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  /// True when the material itself sets `name` (shader defaults do not count).
  bool HasProperty(std::string_view name) const;
  const std::vector<MaterialProperty>& Properties() const { return properties_; }
  /// The material's own property, else the shader's default for it, else nullptr.
  const MaterialProperty* Lookup(std::string_view name) const { return FindOrDefault(name); }

  const RenderState& State() const { return state_; }
  void SetState(const RenderState& state);
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  /// Unique per material for this run; batches and draw order key on it.
  uint32_t Id() const { return id_; }
  /// Grows with every change of a property, the shader or the state.
  uint64_t Version() const { return version_; }

 private:
  MaterialProperty& Slot(std::string_view name, PropertyType type);
  const MaterialProperty* Find(std::string_view name) const;
  const MaterialProperty* FindOrDefault(std::string_view name) const;

  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::vector<MaterialProperty> properties_;
  RenderState state_;
  int renderQueue_ = kQueueTransparent;
  uint32_t id_;
  uint64_t version_ = 1;
};

}  // namespace pigmenta
