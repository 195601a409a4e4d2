/*
 * Keeps a material's own values in a list searched by name, and falls back to the shader's
 * defaults when reading. The property setters go through Slot, which finds or creates the entry
 * and raises the version, so a holder of derived data can compare versions to see a change. The
 * getters do not check the stored type: GetFloat on a colour returns its red component.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/render/Shader.h"

namespace pigmenta {
namespace {

uint32_t NextMaterialId() {
  static uint32_t next = 0;
  return ++next;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)), id_(NextMaterialId()) {}

std::shared_ptr<Material> Material::Copy() const {
  // A name that already ends in the suffix is kept, so copying a copy does not add it twice. The
  // constructor gives the copy its own id and a version starting at 1. Copied properties hold
  // shared pointers, so both materials refer to the same textures.
  auto copy = std::make_shared<Material>(shader_, name_.ends_with(" (Instance)") ? name_ : name_ + " (Instance)");
  copy->properties_ = properties_;
  copy->state_ = state_;
  copy->renderQueue_ = renderQueue_;
  return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  ++version_;
}

// The returned reference points into properties_, and adding another property may move that
// storage, so callers write through it at once and do not keep it. The version goes up even if the
// value written is the same as before. Setting an existing name with another type retypes the
// entry in place.
MaterialProperty& Material::Slot(std::string_view name, PropertyType type) {
  ++version_;
  for (MaterialProperty& p : properties_) {
    if (p.name == name) {
      p.type = type;
      return p;
    }
  }
  properties_.push_back({std::string(name), type, Vec4(0.0f), nullptr});
  return properties_.back();
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, PropertyType::Float).value = Vec4(value, 0, 0, 0); }

void Material::SetColor(std::string_view name, const Color& value) {
  Slot(name, PropertyType::Color).value = Vec4(value.r, value.g, value.b, value.a);
}

void Material::SetVector(std::string_view name, Vec4 value) { Slot(name, PropertyType::Vector).value = value; }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(name, PropertyType::Texture).texture = std::move(texture);
}

const MaterialProperty* Material::Find(std::string_view name) const {
  for (const MaterialProperty& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const MaterialProperty* Material::FindOrDefault(std::string_view name) const {
  // An entry of the material's own wins even when its texture is null, so setting a null texture
  // hides the shader's default instead of restoring it.
  if (const MaterialProperty* own = Find(name)) return own;
  return shader_ ? shader_->FindDefault(name) : nullptr;
}

float Material::GetFloat(std::string_view name) const {
  const MaterialProperty* p = FindOrDefault(name);
  return p ? p->value.x : 0.0f;
}

Color Material::GetColor(std::string_view name) const {
  const MaterialProperty* p = FindOrDefault(name);
  if (!p) return Color::White();
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}

Vec4 Material::GetVector(std::string_view name) const {
  const MaterialProperty* p = FindOrDefault(name);
  return p ? p->value : Vec4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const MaterialProperty* p = FindOrDefault(name);
  return p ? p->texture : nullptr;
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetState(const RenderState& state) {
  state_ = state;
  ++version_;
}

}  // namespace pigmenta
