#pragma once
// Template: a parsed, validated, immutable template document (a tree of objects with
// their components and reflected fields), instantiated any number of times.
//
// The document (JSON, or the same document as CBOR):
//   {"format": "pigmenta-template", "version": 1, "root": NODE}
//   NODE = {"name", "id", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//           "scale", "components": [{"type", "id", "enabled", "fields": {...}}],
//           "children": [NODE...], "template": "OtherTemplate"}
// A node with "template" is an instance of that template: its root takes this node's
// name (when given), transform and active flag (tag and layer when given), its root
// components' fields are overridden by this node's components of the same type (the
// n-th of a type overrides the n-th), components of other types are added, and this
// node's children are added after the nested root's own. Field values are described in
// engine/reflect. A reference is {"ref": ID}, or a path or a unique name that may lead
// into the objects of nested templates ({"ref": ID, "path": "Part/Child"}, {"name":
// "Child"}: ReferenceForm.h). TemplateParser.h lists the validation.
//
// Instantiation builds every object under construction, sets every field, resolves
// references (nested templates each in their own ids), and only then runs the hooks:
// creation then enable per component, parent before children (World.h). An object
// that is inactive waits with its creation hooks until it is first activated.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/template/TemplateData.h"

namespace pigmenta {

class GameObject;
class Template;
class Transform;
class World;

/// Finds a nested template by its exact name; nullptr when there is none. The template
/// must stay alive while the instantiation that asked for it runs.
using TemplateLookup = std::function<const Template*(std::string_view name)>;

class Template {
 public:
  /// Parses and validates a document. Errors name the template and the node; nullptr
  /// when the document cannot be used at all (see TemplateParser.h).
  static std::shared_ptr<const Template> FromJson(std::string name, Json document);
  /// JSON text; a syntax error is logged with its position.
  static std::shared_ptr<const Template> FromJsonText(std::string name, std::string_view text);
  /// The document encoded with nlohmann::json::to_cbor.
  static std::shared_ptr<const Template> FromCbor(std::string name, std::span<const uint8_t> bytes);
  /// A captured live subtree (TemplateCapture.h) whose {"external": N} values name
  /// `externals[N]`, for Instantiate of a live object.
  static std::shared_ptr<const Template> FromCapture(std::string name, Json document,
                                                     std::vector<Ref<Object>> externals);

  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& Name() const { return data_.name; }
  /// Objects in the document itself (nested templates not counted).
  size_t NodeCount() const { return data_.nodes.size(); }
  /// The parsed form (for the instantiator and tools).
  const detail::TemplateData& Data() const { return data_; }

  /// Builds a copy under `parent` (a root object when null) and returns its root. With
  /// `position` / `rotation` the root is placed there in world space; otherwise it keeps
  /// the template root's local pose under `parent`. Nested templates come from `lookup`.
  /// Under a parent that is itself under construction, the hooks wait for that parent.
  /// `parent` must belong to `world`.
  GameObject* Instantiate(World& world, Transform* parent = nullptr, std::optional<Vec3> position = std::nullopt,
                          std::optional<Quat> rotation = std::nullopt, const TemplateLookup& lookup = {}) const;

  /// Builds the template as a scene: the root node stands for the scene itself, and its
  /// children become root objects of `world`, in order (the root node's own components
  /// are left out with a warning). Before the hooks run, every required reference
  /// (PG_REQUIRED) is checked (RequiredReferences.h). Returns the new root objects.
  std::vector<GameObject*> InstantiateScene(World& world, const TemplateLookup& lookup = {}) const;

 private:
  explicit Template(detail::TemplateData data) : data_(std::move(data)) {}

  detail::TemplateData data_;
};

}  // namespace pigmenta
