#pragma once
// The parsed, validated form of a template document, shared by the parser and the
// instantiator. Internal to the template code: game code uses Template.
//
// Nodes are stored flat in preorder; a node's children follow it, each child's subtree
// `subtreeSize` entries long. Components and their fields are flat arrays too, so a
// picture of 8000 pieces is a handful of allocations, and field values stay the JSON
// values of the document (moved, not copied), read straight into each new component.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/TypeInfo.h"

namespace pigmenta::detail {

/// One field value of one component, already checked against the field's type.
struct TemplateField {
  const FieldInfo* field = nullptr;
  Json value;
};

struct TemplateComponent {
  const ComponentType* type = nullptr;
  int slot = -1;  // its reference slot when the document gave it an id
  bool enabled = true;
  bool hasEnabled = false;
  uint32_t firstField = 0;
  uint32_t fieldCount = 0;
};

struct TemplateNode {
  std::string name;    // for a nested node without a name: the nested template's name
  std::string tag{"Untagged"};
  std::string nested;  // the template this node is an instance of; empty for plain nodes
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1.0f};
  int slot = -1;  // its reference slot when the document gave it an id
  int layer = 0;
  bool active = true;
  bool hasName = false;
  bool hasTag = false;
  bool hasLayer = false;
  uint32_t firstComponent = 0;
  uint32_t componentCount = 0;
  uint32_t subtreeSize = 1;  // this node and every node below it
};

struct TemplateData {
  std::string name;
  std::vector<TemplateNode> nodes;  // preorder; nodes[0] is the root
  std::vector<TemplateComponent> components;
  std::vector<TemplateField> fields;
  std::unordered_map<int64_t, int> slots;  // document id -> reference slot
  int slotCount = 0;
  /// Targets of {"external": N} values (Instantiate of a live object only).
  std::vector<Ref<Object>> externals;
};

/// "Root/Child/Node" for node `index`, for messages.
std::string NodePath(const TemplateData& data, uint32_t index);

/// Calls `visit(childIndex)` for each child of node `index`, in sibling order.
template <typename Visit>
void ForEachChild(const TemplateData& data, uint32_t index, Visit visit) {
  const uint32_t end = index + data.nodes[index].subtreeSize;
  for (uint32_t child = index + 1; child < end; child += data.nodes[child].subtreeSize) visit(child);
}

}  // namespace pigmenta::detail
