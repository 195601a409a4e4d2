/*
 * Supplies shaders by name, from a fixed table of built-in fragment stages that share one vertex
 * stage, or from sources registered at run time. Get looks in the cache first and compiles a
 * built-in on a miss, giving it its defaults before storing it. Register compiles first and stores
 * on success, so the cache never holds a null shader.
 */
#include "engine/render/ShaderLibrary.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace pigmenta {
namespace {

// The text starts right after the opening parenthesis because GLSL ES requires #version on the
// very first line; a line break before it would stop the shader from compiling as version 300.
constexpr std::string_view kStandardVertex = R"(#version 300 es
uniform mat4 pg_MatrixVP;
uniform mat4 pg_MatrixM;
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_Uv0;
in vec2 a_Uv1;
in vec2 a_Uv2;
out vec4 v_Color;
out vec2 v_Uv0;
out vec2 v_Uv1;
out vec2 v_Uv2;
void main() {
  v_Color = a_Color;
  v_Uv0 = a_Uv0;
  v_Uv1 = a_Uv1;
  v_Uv2 = a_Uv2;
  gl_Position = pg_MatrixVP * (pg_MatrixM * vec4(a_Position, 1.0));
}
)";

constexpr std::string_view kVertexColorFragment = R"(#version 300 es
precision mediump float;
uniform vec4 _Color;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color * _Color; }
)";

constexpr std::string_view kTextureFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_Uv0;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv0) * v_Color * _Color; }
)";

// Gradients over large areas band in 8 bits; a sub-level dither hides the steps. The gradient
// runs over uv1 (the UI writes each graphic's own 0..1 extent there; meshes set it themselves),
// and the texture gives only the shape (its alpha at uv0): a panel's sliced, rounded sprite
// keeps its corners, and without a sprite the white texture fills the whole rectangle.
constexpr std::string_view kGradientFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform float _VerticalOrRadial;
in vec4 v_Color;
in vec2 v_Uv0;
in vec2 v_Uv1;
out vec4 o_Color;
void main() {
  float t = _VerticalOrRadial < 0.0 ? 1.0 - clamp(length(v_Uv1 - 0.5) * 2.0, 0.0, 1.0) : clamp(v_Uv1.y, 0.0, 1.0);
  float dither = (fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0;
  vec4 color = (mix(_Color1, _Color2, t) + vec4(vec3(dither), 0.0)) * v_Color;
  o_Color = vec4(color.rgb, color.a * texture(_MainTex, v_Uv0).a);
}
)";

// Red 1 gives _TopColor, 0 gives _BottomColor, and 0.25 gives a quarter of the top colour. The
// dither shifts rgb by at most half an 8-bit step (0.5 / 255) and leaves alpha alone.
constexpr std::string_view kCameraGradientFragment = R"(#version 300 es
precision mediump float;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
in vec4 v_Color;
out vec4 o_Color;
void main() {
  float dither = (fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5) / 255.0;
  o_Color = mix(_BottomColor, _TopColor, v_Color.r) + vec4(vec3(dither), 0.0);
}
)";

struct Builtin {
  std::string_view name;
  std::string_view fragment;
};

// Three names share the texture fragment, yet each compiles to a program of its own, so a default
// set on one does not reach the others.
constexpr std::array kBuiltins = {
    Builtin{"Unlit/VertexColor", kVertexColorFragment}, Builtin{"Unlit/Texture", kTextureFragment},
    Builtin{"Sprite", kTextureFragment},                Builtin{"Particle", kTextureFragment},
    Builtin{"Unlit/Gradient", kGradientFragment},       Builtin{"Unlit/CameraGradient", kCameraGradientFragment},
};

void SetBuiltinDefaults(Shader& shader) {
  if (shader.Name() == "Unlit/Gradient") {
    // The value 1 selects the vertical gradient: the fragment stage takes the radial branch only
    // for values below 0.
    shader.SetDefault({"_VerticalOrRadial", PropertyType::Float, Vec4(1, 0, 0, 0), nullptr});
  }
}

}  // namespace

ShaderLibrary::ShaderLibrary() = default;
ShaderLibrary::~ShaderLibrary() = default;

std::string_view ShaderLibrary::StandardVertexSource() { return kStandardVertex; }

bool ShaderLibrary::IsBuiltin(std::string_view name) const {
  for (const Builtin& b : kBuiltins) {
    if (b.name == name) return true;
  }
  return false;
}

// Because the cache is searched first, a shader registered under a built-in's name is returned in
// its place. A built-in that fails to compile is not cached, so the next call tries again and logs
// again.
std::shared_ptr<Shader> ShaderLibrary::Get(std::string_view name) {
  if (const auto it = shaders_.find(name); it != shaders_.end()) return it->second;
  for (const Builtin& b : kBuiltins) {
    if (b.name != name) continue;
    auto shader = Shader::Compile(std::string(name), kStandardVertex, b.fragment);
    if (shader) {
      SetBuiltinDefaults(*shader);
      shaders_.emplace(std::string(name), shader);
    }
    return shader;
  }
  LogError("unknown shader {0}", name);
  return nullptr;
}

std::shared_ptr<Shader> ShaderLibrary::Register(const std::string& name, std::string_view vertexSource,
                                                std::string_view fragmentSource) {
  auto shader = Shader::Compile(name, vertexSource, fragmentSource);
  // Replacing an entry drops only the library's reference; holders of the old shader keep it alive
  // and go on using it until they call Get again.
  if (shader) shaders_[name] = shader;
  return shader;
}

}  // namespace pigmenta
