/*
 * Turns parsed template data into live objects by walking its flat node array depth first from
 * node 0. Each template instance gets a TemplateScope that collects the objects and components
 * built for its slots, and references are resolved once that instance's subtree exists. Where a
 * node names another template, that template's root is built in its place and the node becomes a
 * Layer over it, so one object can take its name, components, fields and children from several
 * templates. The chain of templates being built is kept in nesting_, which stops a template from
 * containing itself.
 */
#include "engine/template/TemplateInstantiator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateScope.h"

namespace pigmenta::detail {
namespace {

// Fields are matched by the address of their FieldInfo, which works because BuildComponents pairs
// an override only with a component of the same type.
bool SetsField(const TemplateOverride& entry, const FieldInfo* field) {
  const TemplateData& data = entry.scope->Data();
  const TemplateComponent& component = *entry.component;
  for (uint32_t i = 0; i < component.fieldCount; ++i) {
    if (data.fields[component.firstField + i].field == field) return true;
  }
  return false;
}

// Reads the fields `component` sets, except those a later (outer) override sets.
void ReadFields(const TemplateComponent& component, TemplateScope& scope, void* record,
                std::span<const TemplateOverride> later) {
  const TemplateData& data = scope.Data();
  ReadContext& reader = scope.Reader();
  reader.SetRecord(component.type->name);
  for (uint32_t i = 0; i < component.fieldCount; ++i) {
    const TemplateField& field = data.fields[component.firstField + i];
    if (std::any_of(later.begin(), later.end(), [&](const TemplateOverride& o) { return SetsField(o, field.field); })) continue;
    field.field->Read(record, field.value, reader);
  }
}

}  // namespace

GameObject* TemplateInstantiator::BuildRoot(const Template& source, Transform* parent) {
  const TemplateData& data = source.Data();
  // The chain starts afresh with this template, so a node naming the template itself is already
  // caught at the first level of nesting.
  nesting_.assign(1, &data);
  TemplateScope scope(data, world_);
  GameObject* root = BuildNode(data, 0, parent, scope, {});
  scope.SetRoot(root);
  // Resolving waits until the whole subtree is built, because a field may refer to an object that
  // comes later in the walk.
  scope.ResolveAll();
  return root;
}

std::vector<GameObject*> TemplateInstantiator::BuildSceneRoots(const Template& source) {
  const TemplateData& data = source.Data();
  nesting_.assign(1, &data);
  TemplateScope scope(data, world_);
  std::vector<GameObject*> roots;
  // Node 0 makes no object here, so its own components are not built. All its children share one
  // scope, which lets a reference in one scene root reach an object under another.
  ForEachChild(data, 0, [&](uint32_t child) { roots.push_back(BuildNode(data, child, nullptr, scope, {})); });
  scope.SetSceneRoots(roots);
  scope.ResolveAll();
  return roots;
}

// A nullptr tells BuildNode to fall back to building the node from its own data.
const Template* TemplateInstantiator::FindNested(const TemplateData& data, uint32_t index) {
  const TemplateNode& node = data.nodes[index];
  const Template* nested = lookup_ ? lookup_(node.nested) : nullptr;
  if (!nested) {
    LogError("Template {0}: node {1}: template {2} is not known; the node is built without it", data.name,
             NodePath(data, index), node.nested);
    return nullptr;
  }
  // The check looks at the chain of open templates, not at every template used so far. If A nests
  // B and B names A, the chain is A, B and A is found; two sibling nodes may both name B, since B
  // is popped between them.
  if (std::find(nesting_.begin(), nesting_.end(), &nested->Data()) != nesting_.end()) {
    LogError("Template {0}: node {1}: template {2} contains itself; the node is built without it", data.name,
             NodePath(data, index), node.nested);
    return nullptr;
  }
  return nested;
}

// `data`, `index` and `scope` belong together: the scope is that of the template the node comes
// from. `outer` is non-empty only for the root of a nested template and runs innermost first;
// children are built with no layers.
GameObject* TemplateInstantiator::BuildNode(const TemplateData& data, uint32_t index, Transform* parent,
                                            TemplateScope& scope, std::span<const Layer> outer) {
  const TemplateNode& node = data.nodes[index];
  if (!node.nested.empty()) {
    if (const Template* nested = FindNested(data, index)) {
      // This node becomes the innermost layer over the nested template's root.
      std::vector<Layer> layers;
      layers.reserve(outer.size() + 1);
      // If node 3 of A names B, and B's root names C, then C's root is built with the layers B
      // node 0, A node 3.
      layers.push_back({&data, index, &scope});
      layers.insert(layers.end(), outer.begin(), outer.end());
      const TemplateData& nestedData = nested->Data();
      TemplateScope nestedScope(nestedData, world_);
      nesting_.push_back(&nestedData);
      // The layers hold plain pointers to scopes in the calling stack frames, which outlive this
      // call.
      GameObject* object = BuildNode(nestedData, 0, parent, nestedScope, layers);
      nesting_.pop_back();
      nestedScope.SetRoot(object);
      nestedScope.ResolveAll();
      return object;
    }
  }
  GameObject* object = CreateObject(node, parent, outer);
  scope.Fill(node.slot, object);
  // The same object also answers to the id of each nesting node, so references in the outer
  // templates reach it.
  for (const Layer& layer : outer) layer.scope->Fill(layer.data->nodes[layer.node].slot, object);
  BuildComponents(data, node, *object, scope, outer);
  Transform* transform = &object->GetTransform();
  ForEachChild(data, index, [&](uint32_t child) { BuildNode(data, child, transform, scope, {}); });
  // Children listed under a nesting node join the nested root's own children under the same
  // transform, after them. They are built with their layer's data and scope, so their references
  // resolve in the template that wrote them.
  for (const Layer& layer : outer) {
    ForEachChild(*layer.data, layer.node,
                 [&](uint32_t child) { BuildNode(*layer.data, child, transform, *layer.scope, {}); });
  }
  return object;
}

GameObject* TemplateInstantiator::CreateObject(const TemplateNode& node, Transform* parent,
                                               std::span<const Layer> outer) {
  // Layers run innermost first, so a later one (further out) wins.
  const TemplateNode* named = &node;
  const TemplateNode* tagged = &node;
  const TemplateNode* layered = &node;
  const TemplateNode* placed = &node;
  for (const Layer& layer : outer) {
    const TemplateNode& over = layer.data->nodes[layer.node];
    if (over.hasName) named = &over;
    if (over.hasTag) tagged = &over;
    if (over.hasLayer) layered = &over;
    // Placement and the active flag have no "has" check: they come whole from the outermost node,
    // even when it leaves them at their defaults. The nested root's own position is replaced, not
    // added to.
    placed = &over;
  }
  GameObject* object = world_.CreateUnderConstruction(named->name, parent, placed->active);
  if (tagged->hasTag) object->SetTag(tagged->tag);
  if (layered->hasLayer) object->SetLayer(layered->layer);
  // An identity placement is skipped, leaving the transform as creation made it.
  if (placed->position != Vec3(0.0f) || placed->rotation != Quat(1, 0, 0, 0) || placed->scale != Vec3(1.0f)) {
    object->GetTransform().SetLocal(placed->position, placed->rotation, placed->scale);
  }
  return object;
}

// The plan is completed before anything is attached, because a layer further out may still
// override a component that an inner layer added.
void TemplateInstantiator::BuildComponents(const TemplateData& data, const TemplateNode& node, GameObject& object,
                                           TemplateScope& scope, std::span<const Layer> outer) {
  const TemplateComponent* own = data.components.data() + node.firstComponent;
  if (outer.empty()) {
    for (uint32_t i = 0; i < node.componentCount; ++i) BuildComponent(object, own[i], scope, {});
    return;
  }
  struct Planned {
    const TemplateComponent* base;
    TemplateScope* scope;
    std::vector<TemplateOverride> overrides;  // innermost first
  };
  std::vector<Planned> plan;
  for (uint32_t i = 0; i < node.componentCount; ++i) plan.push_back({&own[i], &scope, {}});
  for (const Layer& layer : outer) {
    const TemplateNode& over = layer.data->nodes[layer.node];
    const TemplateComponent* entries = layer.data->components.data() + over.firstComponent;
    for (uint32_t i = 0; i < over.componentCount; ++i) {
      // The n-th entry of a type overrides the n-th planned component of that type.
      int nth = static_cast<int>(std::count_if(entries, entries + i, [&](const auto& e) { return e.type == entries[i].type; }));
      // The predicate counts nth down, but only on components of the right type, thanks to the
      // short circuit. For a second Light entry nth is 1: the first planned Light lowers it to 0
      // and the second one matches.
      auto target = std::find_if(plan.begin(), plan.end(), [&](const Planned& p) {
        return p.base->type == entries[i].type && nth-- == 0;
      });
      if (target != plan.end()) {
        target->overrides.push_back({&entries[i], layer.scope});
      } else {
        // With no counterpart left, the entry becomes a component of its own, read in its layer's
        // scope. Later entries of this layer cannot hit it, since their nth already counts this
        // one.
        plan.push_back({&entries[i], layer.scope, {}});
      }
    }
  }
  for (const Planned& planned : plan) BuildComponent(object, *planned.base, *planned.scope, planned.overrides);
}

void TemplateInstantiator::BuildComponent(GameObject& object, const TemplateComponent& base, TemplateScope& scope,
                                          std::span<const TemplateOverride> overrides) {
  const ComponentType& type = *base.type;
  Component* component = type.attach(object);
  bool enabled = base.enabled;
  // The last entry that states a value wins, which is the outermost one.
  for (const TemplateOverride& entry : overrides) {
    if (entry.component->hasEnabled) enabled = entry.component->enabled;
  }
  if (!enabled) component->SetEnabled(false);
  scope.Fill(base.slot, component);
  for (const TemplateOverride& entry : overrides) entry.scope->Fill(entry.component->slot, component);

  // Each field is read once, from the outermost entry that sets it.
  void* record = type.record(*component);
  ReadFields(base, scope, record, overrides);
  // Each entry yields to those after it. If the base sets a and b, the first override b and c, and
  // the second c, then a is read from the base, b from the first and c from the second.
  for (size_t i = 0; i < overrides.size(); ++i) {
    ReadFields(*overrides[i].component, *overrides[i].scope, record, overrides.subspan(i + 1));
  }
}

}  // namespace pigmenta::detail
