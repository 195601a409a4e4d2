/*
 * Turns materials into the GL program, uniforms and fixed-function state that the following draws
 * use. BeginPass stores the per-pass values and drops the cached program and state; Clear and Bind
 * then act on whatever framebuffer the caller has bound. Bind selects the program, uploads the
 * stored values and the material's properties, and applies the blend, depth and cull state last.
 * program_ and stateKey_ mirror what was last set here, so code that changes either in GL behind
 * the device's back needs a new BeginPass before the next Bind.
 */
#include "engine/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace pigmenta {
namespace {

// Packs the state into one int so ApplyState can compare it in one step. Blend has the low three
// bits and must stay below 8: blend 1, both depth flags and cull 2 give 1 + 8 + 16 + 64 = 89. A
// new RenderState field needs bits of its own here, or a change in that field alone would be
// skipped.
int StateKey(const RenderState& s) {
  return static_cast<int>(s.blend) | (s.depthTest ? 8 : 0) | (s.depthWrite ? 16 : 0) | (static_cast<int>(s.cull) << 5);
}

Vec4 FallbackValue(const ShaderUniform& uniform) {
  // Colours default to opaque white so that an unset tint changes nothing.
  return uniform.name.ends_with("Color") ? Vec4(1.0f) : Vec4(0.0f);
}

}  // namespace

RenderDevice::RenderDevice(ShaderLibrary& shaders) : shaders_(shaders) {}
RenderDevice::~RenderDevice() = default;

const std::shared_ptr<Texture>& RenderDevice::WhiteTexture() {
  if (!white_) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    white_ = Texture::FromPixels(1, 1, pixel, "White");
  }
  return white_;
}

void RenderDevice::BeginPass(const Mat4& viewProjection, Vec4 time, Vec2 targetSize) {
  viewProjection_ = viewProjection;
  time_ = time;
  // A zero size would make the reciprocals infinite. A target of 800 x 400 gives (800, 400,
  // 0.00125, 0.0025).
  const Vec2 size = glm::max(targetSize, Vec2(1.0f));
  screen_ = Vec4(size.x, size.y, 1.0f / size.x, 1.0f / size.y);
  program_ = 0;
  stateKey_ = -1;
  glFrontFace(GL_CW);
  // An enabled scissor box would cut off clears as well as draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
}

void RenderDevice::Clear(CameraClearFlags flags, const Color& color) {
  if (flags == CameraClearFlags::Nothing) return;
  // Masks limit clears too: open them, and let the next bind restore the material's.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  stateKey_ = -1;
  GLbitfield mask = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (flags == CameraClearFlags::SolidColor) {
    glClearColor(color.r, color.g, color.b, color.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  glClear(mask);
}

void RenderDevice::ApplyState(const RenderState& state) {
  const int key = StateKey(state);
  if (key == stateKey_) return;
  stateKey_ = key;
  switch (state.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 stores 0.5 + 0.5 * 0.5 =
      // 0.75, where the colour factors would store 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds light without touching the target's alpha: colour 0.8 at alpha 0.5 over 0.3 gives 0.4
      // + 0.3 = 0.7.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
  if (state.depthTest) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  if (state.cull == CullMode::Off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
  }
}

bool RenderDevice::Bind(const Material& material, const Texture* mainTexture, const Mat4& model) {
  std::shared_ptr<Shader> shader = material.GetShader();
  if (!shader) shader = shaders_.Get("Unlit/VertexColor");
  if (!shader) return false;
  // glUniform calls write to the program in use, so this must come before the uploads below.
  if (shader->Program() != program_) {
    program_ = shader->Program();
    glUseProgram(program_);
  }
  if (shader->ViewProjectionLocation() >= 0) {
    glUniformMatrix4fv(shader->ViewProjectionLocation(), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  }
  if (shader->ModelLocation() >= 0) glUniformMatrix4fv(shader->ModelLocation(), 1, GL_FALSE, glm::value_ptr(model));
  if (shader->TimeLocation() >= 0) glUniform4fv(shader->TimeLocation(), 1, glm::value_ptr(time_));
  if (shader->ScreenLocation() >= 0) glUniform4fv(shader->ScreenLocation(), 1, glm::value_ptr(screen_));
  ApplyProperties(*shader, material, mainTexture);
  ApplyState(material.State());
  return true;
}

void RenderDevice::ApplyProperties(const Shader& shader, const Material& material, const Texture* mainTexture) {
  for (const ShaderUniform& uniform : shader.Uniforms()) {
    const MaterialProperty* property = material.Lookup(uniform.name);
    const Vec4 value = property ? property->value : FallbackValue(uniform);
    switch (uniform.kind) {
      case UniformKind::Float: glUniform1f(uniform.location, value.x); break;
      case UniformKind::Float2: glUniform2f(uniform.location, value.x, value.y); break;
      case UniformKind::Float3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
      case UniformKind::Float4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
      case UniformKind::Int: glUniform1i(uniform.location, static_cast<GLint>(value.x)); break;
      case UniformKind::Sampler: {
        const Texture* texture = property && property->texture ? property->texture.get() : nullptr;
        // The override beats the material's own texture, but for this one name only; other
        // samplers keep theirs or fall back to white.
        if (mainTexture && uniform.name == "_MainTex") texture = mainTexture;
        if (!texture) texture = WhiteTexture().get();
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
        glBindTexture(GL_TEXTURE_2D, texture ? texture->Handle() : 0);
        break;
      }
      case UniformKind::Matrix:
      case UniformKind::Other:
        break;
    }
  }
}

}  // namespace pigmenta
