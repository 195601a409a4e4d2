#pragma once
// ShaderLibrary: shaders by name. The built-in ones compile on first use:
//   "Unlit/VertexColor"     vertex colour x _Color
//   "Unlit/Texture"         _MainTex x _Color x vertex colour
//   "Sprite"                _MainTex x vertex colour (the sprite's tint), x _Color
//   "Particle"              _MainTex x vertex colour (each particle's colour), x _Color
//   "Unlit/Gradient"        two colours, _Color1 at the bottom (or the rim) to _Color2 at the
//                           top (or the centre); _VerticalOrRadial 1 vertical, -1 radial; uv0
//                           spans the quad; x vertex colour
//   "Unlit/CameraGradient"  _BottomColor to _TopColor by the vertex colour's red channel
//                           (the camera background quad: white along its top edge)
// Game shaders are added with Register. Owned by the RenderSystem; needs a GL context.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pigmenta {

class Shader;

class ShaderLibrary {
 public:
  ShaderLibrary();
  ~ShaderLibrary();

  /// The shader, compiled now if it is a built-in not used before; nullptr with the line
  /// "unknown shader NAME" (or the compile error) otherwise.
  std::shared_ptr<Shader> Get(std::string_view name);
  /// Compiles and adds a shader under `name` (replacing one of that name); nullptr and the
  /// compile error line when it does not build, in which case nothing is replaced.
  std::shared_ptr<Shader> Register(const std::string& name, std::string_view vertexSource,
                                   std::string_view fragmentSource);
  bool IsBuiltin(std::string_view name) const;

  /// The vertex stage the built-ins share (positions through pg_MatrixVP * pg_MatrixM,
  /// passing v_Color and v_Uv0..v_Uv2); game shaders may reuse it.
  static std::string_view StandardVertexSource();

 private:
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders_;
};

}  // namespace pigmenta
