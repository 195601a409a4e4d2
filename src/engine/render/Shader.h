#pragma once
// Shader: a linked GLSL ES 3.00 program ("#version 300 es") with its uniforms found once.
//
// Vertex inputs are bound by name to the engine's vertex format: a_Position (vec3),
// a_Color (vec4), a_Uv0, a_Uv1, a_Uv2 (vec2). The engine sets three uniforms itself:
//   pg_MatrixVP  mat4  the camera's view-projection
//   pg_MatrixM   mat4  object to world (identity for batched geometry, already in world space)
//   pg_Time      vec4  (time since the scene loaded, game time, frame step, real time), seconds
//   pg_ScreenParams vec4  (width, height, 1/width, 1/height) of what is drawn into, pixels
// Every other active uniform is a material property of the same name ("_Color"); a
// property the material lacks takes the shader's default for it, else 0 (floats, vectors),
// opaque white (names ending in "Color"), or a white texture (samplers).
//
// A Shader owns its GL program and must be destroyed while the context is current.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MaterialProperty.h"

namespace pigmenta {

enum class UniformKind { Float, Float2, Float3, Float4, Int, Sampler, Matrix, Other };

struct ShaderUniform {
  std::string name;
  int location = -1;
  UniformKind kind = UniformKind::Other;
  int textureUnit = -1;  // samplers only: the unit it reads, fixed at link time
};

class Shader {
 public:
  /// Compiles and links; nullptr with an error line carrying the driver's info log when a
  /// stage does not compile or the program does not link.
  static std::shared_ptr<Shader> Compile(std::string name, std::string_view vertexSource,
                                         std::string_view fragmentSource);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return name_; }
  uint32_t Program() const { return program_; }

  /// The material-facing uniforms (the engine's pg_ ones are not listed).
  const std::vector<ShaderUniform>& Uniforms() const { return uniforms_; }
  const ShaderUniform* FindUniform(std::string_view name) const;
  int ViewProjectionLocation() const { return viewProjection_; }
  int ModelLocation() const { return model_; }
  int TimeLocation() const { return time_; }
  int ScreenLocation() const { return screen_; }

  /// The value a material that lacks `name` draws with.
  void SetDefault(MaterialProperty property);
  const MaterialProperty* FindDefault(std::string_view name) const;

 private:
  Shader(std::string name, uint32_t program);
  void FindUniforms();

  std::string name_;
  uint32_t program_ = 0;
  std::vector<ShaderUniform> uniforms_;
  std::vector<MaterialProperty> defaults_;
  int viewProjection_ = -1;
  int model_ = -1;
  int time_ = -1;
  int screen_ = -1;
};

}  // namespace pigmenta
