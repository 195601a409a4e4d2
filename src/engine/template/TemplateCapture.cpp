/*
 * Writes a live subtree as a document in three walks over the same preorder: number every object
 * and component, write all component fields, then write the nodes. The field walk calls back into
 * WriteReference, which notes the ids that are pointed at, and the node walk prints only those.
 * The last two walks share the list of written fields by position, so they must visit the same
 * components in the same order.
 */
#include "engine/template/TemplateCapture.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTraits.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {
namespace {

// Warns once per component type for the life of the program: copies are made often,
// and one line says all there is to say.
void WarnOnce(std::string_view typeName, bool registered) {
  static std::unordered_set<std::string> warned;
  if (!warned.emplace(typeName).second) return;
  if (registered) {
    LogWarning("Component {0} has no reflected fields: its copies start from defaults", typeName);
  } else {
    LogWarning("Component {0} is not registered: copies leave it out", typeName);
  }
}

// Good for one Document call, with the same root the constructor was given: the ids come from that
// root, and the written fields are moved out into the document.
class Capture final : public ReferenceWriter {
 public:
  Capture(const GameObject& root, std::vector<Ref<Object>>* externals) : externals_(externals) { Number(root); }

  Json Document(const GameObject& root) {
    WriteAllFields(root);
    next_ = 0;
    Json document = {{"format", "pigmenta-template"}, {"version", 1}};
    document["root"] = WriteNode(root);
    return document;
  }

  Json WriteReference(const Object* target) override {
    if (!target) return nullptr;
    if (const auto it = ids_.find(target); it != ids_.end()) {
      referenced_.insert(it->second);
      return {{"ref", it->second}};
    }
    if (!externals_) return nullptr;
    // The index offered is the list's current size, which is the place a new target is about to
    // take. A target met again keeps its first index, so two fields naming the same outside object
    // both get, say, {"external": 0}.
    const auto [it, added] = externalIndex_.emplace(target, externals_->size());
    if (added) externals_->emplace_back(const_cast<Object*>(target));
    return {{"external", it->second}};
  }

 private:
  // Every object and component gets a candidate id, so references can be written in
  // any order; only the referenced ones appear in the document.
  void Number(const GameObject& object) {
    // The size is read before the entry goes in, so ids count up from 1: a root with two
    // components gets 1, its components 2 and 3, and its first child 4.
    ids_.emplace(&object, static_cast<int64_t>(ids_.size()) + 1);
    for (const auto& component : object.Components()) ids_.emplace(component.get(), static_cast<int64_t>(ids_.size()) + 1);
    for (const Transform* child : object.GetTransform().Children()) Number(child->GetGameObject());
  }

  // Components' fields in preorder, written before the nodes so every reference is known.
  void WriteAllFields(const GameObject& object) {
    WriteContext context(this);
    for (const auto& component : object.Components()) {
      const ComponentType* type = ComponentRegistry::Of(*component);
      if (!type) {
        WarnOnce(component->TypeName(), false);
        continue;
      }
      if (!type->fields) {
        WarnOnce(type->name, true);
        // An empty object holds this component's place, because WriteNode takes one entry for each
        // registered component. Unregistered ones take no entry in either walk.
        fields_.push_back(Json::object());
        continue;
      }
      fields_.push_back(type->fields->Write(type->constRecord(*component), context));
    }
    for (const Transform* child : object.GetTransform().Children()) WriteAllFields(child->GetGameObject());
  }

  void WriteId(Json& json, const Object* target) const {
    const int64_t id = ids_.at(target);
    // Reliable only after WriteAllFields has covered the whole subtree, since a component further
    // down may be the one that refers to this target.
    if (referenced_.contains(id)) json["id"] = id;
  }

  Json WriteNode(const GameObject& object) {
    Json node = {{"name", object.Name()}};
    WriteId(node, &object);
    // Members are written only where they differ from the defaults of TemplateNode (layer 0,
    // active, position 0, scale 1), so these comparisons must stay in step with those defaults.
    if (object.Tag() != kUntagged) node["tag"] = object.Tag();
    if (object.Layer() != 0) node["layer"] = object.Layer();
    if (!object.ActiveSelf()) node["active"] = false;
    const Transform& transform = object.GetTransform();
    // Has no reference writer, as the vectors and the rotation written with it hold no references.
    WriteContext context;
    if (transform.LocalPosition() != Vec3(0.0f)) node["position"] = FieldTraits<Vec3>::Write(transform.LocalPosition(), context);
    if (transform.LocalRotation() != Quat(1, 0, 0, 0)) node["rotation"] = FieldTraits<Quat>::Write(transform.LocalRotation(), context);
    if (transform.LocalScale() != Vec3(1.0f)) node["scale"] = FieldTraits<Vec3>::Write(transform.LocalScale(), context);

    Json components = Json::array();
    for (const auto& component : object.Components()) {
      const ComponentType* type = ComponentRegistry::Of(*component);
      if (!type) continue;
      Json entry = {{"type", type->name}};
      WriteId(entry, component.get());
      if (!component->Enabled()) entry["enabled"] = false;
      // Taken even when it turns out empty, so that `next_` moves on once per registered component
      // and later components still get their own fields.
      Json& fields = fields_[next_++];
      if (!fields.empty()) entry["fields"] = std::move(fields);
      components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);

    Json children = Json::array();
    for (const Transform* child : transform.Children()) children.push_back(WriteNode(child->GetGameObject()));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
  }

  std::vector<Ref<Object>>* externals_;
  std::unordered_map<const Object*, int64_t> ids_;
  // Filled by WriteReference during the field walk and read by WriteId during the node walk.
  std::unordered_set<int64_t> referenced_;
  std::unordered_map<const Object*, size_t> externalIndex_;
  std::vector<Json> fields_;
  size_t next_ = 0;
};

}  // namespace

Json CaptureTemplate(const GameObject& root, std::vector<Ref<Object>>* externals) {
  Capture capture(root, externals);
  return capture.Document(root);
}

}  // namespace pigmenta
