/*
 * Turns documents into templates and templates into live objects. Each factory lets the parser
 * fill a TemplateData and wraps it only when parsing succeeds, so a refused document never becomes
 * a Template. Both build functions call World::FinishConstruction last, after the root is placed
 * or the scene's wiring is checked.
 */
#include "engine/template/Template.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/RequiredReferences.h"
#include "engine/template/TemplateInstantiator.h"
#include "engine/template/TemplateParser.h"

namespace pigmenta {

std::shared_ptr<const Template> Template::FromJson(std::string name, Json document) {
  // Shares the capture path with an empty list, so an {"external": N} value has no target to name
  // here.
  return FromCapture(std::move(name), std::move(document), {});
}

std::shared_ptr<const Template> Template::FromJsonText(std::string name, std::string_view text) {
  detail::TemplateData data;
  data.name = std::move(name);
  if (!detail::TemplateParser(data).ParseText(text)) return nullptr;
  return std::shared_ptr<const Template>(new Template(std::move(data)));
}

std::shared_ptr<const Template> Template::FromCbor(std::string name, std::span<const uint8_t> bytes) {
  detail::TemplateData data;
  data.name = std::move(name);
  if (!detail::TemplateParser(data).ParseCbor(bytes)) return nullptr;
  return std::shared_ptr<const Template>(new Template(std::move(data)));
}

std::shared_ptr<const Template> Template::FromCapture(std::string name, Json document,
                                                      std::vector<Ref<Object>> externals) {
  detail::TemplateData data;
  data.name = std::move(name);
  // Stored before parsing, because the parser works on this same data and the document's
  // {"external": N} values index into this list.
  data.externals = std::move(externals);
  if (!detail::TemplateParser(data).ParseDocument(document)) return nullptr;
  return std::shared_ptr<const Template>(new Template(std::move(data)));
}

GameObject* Template::Instantiate(World& world, Transform* parent, std::optional<Vec3> position,
                                  std::optional<Quat> rotation, const TemplateLookup& lookup) const {
  PG_ASSERT(!parent || &parent->GetGameObject().GetWorld() == &world);
  detail::TemplateInstantiator builder(world, lookup);
  GameObject* root = builder.BuildRoot(*this, parent);
  Transform& transform = root->GetTransform();
  // The pose is set before FinishConstruction, so hooks that run there already find the object in
  // its final place.
  if (position) transform.SetPosition(*position);
  if (rotation) transform.SetRotation(*rotation);
  world.FinishConstruction(*root);
  return root;
}

std::vector<GameObject*> Template::InstantiateScene(World& world, const TemplateLookup& lookup) const {
  const detail::TemplateNode& root = data_.nodes.front();
  if (root.componentCount > 0 || !root.nested.empty()) {
    LogWarning("Template {0}: a scene's root node stands for the scene; its components and template are left out",
               data_.name);
  }
  detail::TemplateInstantiator builder(world, lookup);
  std::vector<GameObject*> roots = builder.BuildSceneRoots(*this);
  // The returned count is not used: an unwired reference is logged, and the scene is still built
  // and its hooks still run.
  CheckRequiredReferences(data_.name, roots);
  world.FinishConstruction(std::span<GameObject* const>(roots));
  return roots;
}

}  // namespace pigmenta
