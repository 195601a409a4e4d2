#pragma once
// TemplateInstantiator: builds the objects of a parsed template, under construction (no
// hooks run), sets every field and resolves every reference. The caller then finishes
// construction, which runs the hooks (Template::Instantiate does both).
//
// References are resolved per template instance: each nested template has its own ids,
// resolved once its subtree exists; the override fields a nesting node puts on the
// nested root belong to the nesting template and resolve with its ids. A field is read
// once only: overridden values are never read, so a reference is never stored twice.

#include <span>
#include <vector>

#include "engine/template/Template.h"

namespace pigmenta::detail {

class TemplateScope;

/// An entry of a nesting node that overrides a component of the nested root, with the
/// scope its references resolve in.
struct TemplateOverride {
  const TemplateComponent* component;
  TemplateScope* scope;
};

class TemplateInstantiator {
 public:
  TemplateInstantiator(World& world, const TemplateLookup& lookup) : world_(world), lookup_(lookup) {}

  /// The template's root under `parent`, with its whole subtree.
  GameObject* BuildRoot(const Template& source, Transform* parent);
  /// The root node's children as root objects (a scene).
  std::vector<GameObject*> BuildSceneRoots(const Template& source);

 private:
  /// A nesting node whose template is being built below it, with the ids it resolves in.
  struct Layer {
    const TemplateData* data;
    uint32_t node;
    TemplateScope* scope;
  };
  GameObject* BuildNode(const TemplateData& data, uint32_t index, Transform* parent, TemplateScope& scope,
                        std::span<const Layer> outer);
  const Template* FindNested(const TemplateData& data, uint32_t index);
  GameObject* CreateObject(const TemplateNode& node, Transform* parent, std::span<const Layer> outer);
  void BuildComponents(const TemplateData& data, const TemplateNode& node, GameObject& object, TemplateScope& scope,
                       std::span<const Layer> outer);
  void BuildComponent(GameObject& object, const TemplateComponent& base, TemplateScope& scope,
                      std::span<const TemplateOverride> overrides);

  World& world_;
  const TemplateLookup& lookup_;
  std::vector<const TemplateData*> nesting_;  // templates being built, outermost first
};

}  // namespace pigmenta::detail
