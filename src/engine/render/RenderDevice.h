#pragma once
// RenderDevice: the GL side of drawing, for the RenderSystem: fixed-function state from a
// material's RenderState, the shader's uniforms from a material's properties (or the
// shader's defaults), the engine's pg_ uniforms, clears, and the fallback resources (a
// white texture, the vertex-colour shader for materials without a shader). It caches the
// state it set, so repeated binds of the same state cost nothing.

#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace pigmenta {

class Material;
class Shader;
class ShaderLibrary;
class Texture;
struct RenderState;

class RenderDevice {
 public:
  explicit RenderDevice(ShaderLibrary& shaders);
  ~RenderDevice();

  /// Forgets cached state (something else may have touched GL) and sets the frame's values:
  /// `time` is (time since scene load, game time, frame step, real time) in seconds, and
  /// `targetSize` the pixels drawn into (shaders read (width, height, 1/width, 1/height) as
  /// pg_ScreenParams, for patterns that keep their size in pixels on any screen).
  void BeginPass(const Mat4& viewProjection, Vec4 time, Vec2 targetSize);
  void Clear(CameraClearFlags flags, const Color& color);

  /// Makes the material current with `model` as object-to-world. `mainTexture` replaces its
  /// "_MainTex" when given. False when nothing can draw it (no shader at all).
  bool Bind(const Material& material, const Texture* mainTexture, const Mat4& model);

  const std::shared_ptr<Texture>& WhiteTexture();

 private:
  void ApplyState(const RenderState& state);
  void ApplyProperties(const Shader& shader, const Material& material, const Texture* mainTexture);

  ShaderLibrary& shaders_;
  std::shared_ptr<Texture> white_;
  Mat4 viewProjection_{1.0f};
  Vec4 time_{0.0f};
  Vec4 screen_{0.0f};
  uint32_t program_ = 0;
  int stateKey_ = -1;
};

}  // namespace pigmenta
