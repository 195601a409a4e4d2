/*
 * Turns GLSL source into a linked program and a table of its uniforms. Compile works in a fixed
 * order: both stages, the attribute bindings, the link, and then FindUniforms, which splits the
 * active uniforms into the engine's own locations and the list that materials fill. A failed stage
 * or link is logged, the GL objects made so far are deleted, and the caller gets nullptr. Defaults
 * live in a separate list, matched by name alone.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Vertex.h"

namespace pigmenta {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character is allocated, so an empty log (length 0) still has a buffer; the loop
  // below then strips the leftover terminator and returns an empty string.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint CompileStage(GLenum stage, std::string_view source, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a null character.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("shader {0}: the {1} stage does not compile:\n{2}", name,
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
    // GL never hands out 0 as a shader name, so Compile can test the result as a plain failure
    // flag.
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

UniformKind KindOf(GLenum type) {
  switch (type) {
    case GL_FLOAT: return UniformKind::Float;
    case GL_FLOAT_VEC2: return UniformKind::Float2;
    case GL_FLOAT_VEC3: return UniformKind::Float3;
    case GL_FLOAT_VEC4: return UniformKind::Float4;
    case GL_INT:
    case GL_BOOL: return UniformKind::Int;
    case GL_SAMPLER_2D: return UniformKind::Sampler;
    case GL_FLOAT_MAT4: return UniformKind::Matrix;
    default: return UniformKind::Other;
  }
}

}  // namespace

std::shared_ptr<Shader> Shader::Compile(std::string name, std::string_view vertexSource,
                                        std::string_view fragmentSource) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
  if (!vertex) return nullptr;
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!fragment) {
    glDeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Bindings take effect at the next link, so they must come before glLinkProgram; set later, they
  // would leave the attributes where the linker put them.
  glBindAttribLocation(program, kAttribPosition, "a_Position");
  glBindAttribLocation(program, kAttribColor, "a_Color");
  glBindAttribLocation(program, kAttribUv0, "a_Uv0");
  glBindAttribLocation(program, kAttribUv1, "a_Uv1");
  glBindAttribLocation(program, kAttribUv2, "a_Uv2");
  glLinkProgram(program);
  glDeleteShader(vertex);  // flagged; freed with the program
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    LogError("shader {0} does not link:\n{1}", name, InfoLog(program, true));
    glDeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  auto shader = std::shared_ptr<Shader>(new Shader(std::move(name), program));
  shader->FindUniforms();
  return shader;
}

Shader::Shader(std::string name, uint32_t program) : name_(std::move(name)), program_(program) {}

Shader::~Shader() {
  // Without a current context the GL call is skipped, and the program is not deleted here.
  if (HasCurrentGlContext()) glDeleteProgram(program_);
}

void Shader::FindUniforms() {
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  // glUniform1i below writes to the program in use, so this one is made current for the loop and
  // the caller's program is put back at the end.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program_);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
    std::string uniformName(buffer, static_cast<size_t>(length));
    // GL reports an array uniform as "name[0]"; the suffix is cut so that lookups work with the
    // plain name.
    if (uniformName.ends_with("[0]")) uniformName.resize(uniformName.size() - 3);
    const GLint location = glGetUniformLocation(program_, uniformName.c_str());
    if (uniformName == "pg_MatrixVP") viewProjection_ = location;
    else if (uniformName == "pg_MatrixM") model_ = location;
    else if (uniformName == "pg_Time") time_ = location;
    else if (uniformName == "pg_ScreenParams") screen_ = location;
    else {
      ShaderUniform uniform{uniformName, location, KindOf(type), -1};
      if (uniform.kind == UniformKind::Sampler) {
        // Units are handed out in the order GL lists the samplers: the first gets 0, the second 1.
        // The sampler uniform is set once here, so drawing only has to bind textures to these
        // units.
        uniform.textureUnit = nextUnit++;
        glUniform1i(location, uniform.textureUnit);
      }
      uniforms_.push_back(std::move(uniform));
    }
  }
  glUseProgram(static_cast<GLuint>(previous));
}

const ShaderUniform* Shader::FindUniform(std::string_view name) const {
  for (const ShaderUniform& u : uniforms_) {
    if (u.name == name) return &u;
  }
  return nullptr;
}

// Keeps one entry per name by overwriting an existing one. Adding a new name may move the list, so
// pointers from an earlier FindDefault must not be held across this call.
void Shader::SetDefault(MaterialProperty property) {
  for (MaterialProperty& existing : defaults_) {
    if (existing.name == property.name) {
      existing = std::move(property);
      return;
    }
  }
  defaults_.push_back(std::move(property));
}

const MaterialProperty* Shader::FindDefault(std::string_view name) const {
  for (const MaterialProperty& p : defaults_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace pigmenta
