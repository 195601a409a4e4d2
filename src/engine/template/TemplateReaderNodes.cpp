// The interpreting half of TemplateReader: a node's members once it ends, a component's
// once it ends, and leaving out a node with everything read below it.

#include "engine/template/TemplateReader.h"

#include "engine/reflect/ComponentRegistry.h"

namespace pigmenta::detail {
namespace {

// The three elements are checked before `out` is written, so a caller's default survives a
// malformed value whole. Whole numbers pass as well as fractions: [1, 2.5, 3] is accepted, while
// [1, 2] and [1, "2", 3] are refused.
bool ReadVector3(const Json& value, Vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (const Json& element : value) {
    if (!element.is_number()) return false;
  }
  out = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  return true;
}

}  // namespace

// Appends a blank node and a blank id together, so one index serves both lists. The sizes noted
// here are what LeaveOut cuts back to: if 10 components exist now and the subtree adds 3, leaving
// the node out shrinks the list from 13 to 10.
void TemplateReader::BeginNode(int parent, int sibling, int depth) {
  const auto index = static_cast<uint32_t>(data_.nodes.size());
  data_.nodes.emplace_back();
  nodeIds_.emplace_back();
  NodeState& state = nodes_.emplace_back();
  state.index = index;
  state.parent = parent;
  state.sibling = sibling;
  state.depth = depth;
  state.componentsAtStart = data_.components.size();
  state.fieldsAtStart = data_.fields.size();
  state.diagnosticsAtStart = diagnostics_.size();
  open_.push_back({Frame::Node, index});
}

// Interprets the members gathered for the innermost open node and writes them into the entry
// BeginNode reserved. A malformed member costs only itself: it is noted and the node keeps its
// default. `state` refers into nodes_, so it must not be used once the stack is popped.
void TemplateReader::EndNode() {
  NodeState& state = nodes_.back();
  const auto has = [&](NodeMember member) { return (state.present & (1u << member)) != 0; };
  const int index = static_cast<int>(state.index);
  std::string nested;
  if (has(kTemplate)) {
    const Json& name = state.members[kTemplate];
    if (name.is_string() && !name.get_ref<const std::string&>().empty()) {
      nested = name.get<std::string>();
    } else {
      Note(LogLevel::Error, index, "\"template\" must be a template name; it is ignored");
    }
  }
  const bool hasName = has(kName) && state.members[kName].is_string();
  // A nested template's name can stand in for a missing one, so only a node with neither is left
  // out. A line noted above about "template" then goes too, since LeaveOut cuts the diagnostics
  // back.
  if (!hasName && nested.empty()) {
    LeaveOut(state);
    return;
  }

  TemplateNode& node = data_.nodes[state.index];
  // `nested` is copied here and moved from two lines below; swapping the two would leave an
  // unnamed node with no name.
  node.name = hasName ? std::move(state.members[kName].get_ref<std::string&>()) : nested;
  node.hasName = hasName;
  node.nested = std::move(nested);
  if (has(kId)) {
    const Json& id = state.members[kId];
    // A number written as 5.0 is stored as a float by nlohmann, so it does not count as whole and
    // is reported.
    if (id.is_number_integer()) {
      nodeIds_[state.index] = {true, id.get<int64_t>()};
    } else {
      Note(LogLevel::Error, index, fmt::format("\"id\" must be a whole number; {0} is ignored", id.dump()));
    }
  }
  if (has(kTag)) {
    if (state.members[kTag].is_string()) {
      node.tag = std::move(state.members[kTag].get_ref<std::string&>());
      node.hasTag = true;
    } else {
      Note(LogLevel::Error, index, "\"tag\" must be a string; Untagged is used");
    }
  }
  if (has(kLayer)) {
    const Json& layer = state.members[kLayer];
    // The range is tested at 64 bits before narrowing to int; otherwise a value such as 4294967296
    // could shrink to 0 and pass.
    if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() <= 31) {
      node.layer = layer.get<int>();
      node.hasLayer = true;
    } else {
      Note(LogLevel::Error, index, fmt::format("layer {0} is outside 0..31; 0 is used", layer.dump()));
    }
  }
  if (has(kActive)) {
    if (state.members[kActive].is_boolean()) {
      node.active = state.members[kActive].get<bool>();
    } else {
      Note(LogLevel::Error, index, "\"active\" must be true or false; true is used");
    }
  }
  const std::pair<NodeMember, Vec3*> vectors[] = {{kPosition, &node.position}, {kScale, &node.scale}};
  for (const auto& [member, out] : vectors) {
    if (has(member) && !ReadVector3(state.members[member], *out)) {
      Note(LogLevel::Error, index, fmt::format("\"{0}\" must be [x, y, z]; the default is used",
                                               member == kPosition ? "position" : "scale"));
    }
  }
  // Stays zero when "rotation" is absent or malformed, so the conversion below still yields a
  // defined rotation.
  Vec3 degrees(0.0f);
  if (has(kRotation) && !ReadVector3(state.members[kRotation], degrees)) {
    Note(LogLevel::Error, index, "\"rotation\" must be [x, y, z]; the default is used");
  }
  node.rotation = FromEulerDegrees(degrees);
  // Descendants are appended after their parent and before it ends, so the subtree is one
  // contiguous run that includes the node: index 4 with 9 nodes in the list gives 5. Children left
  // out have already been cut off.
  node.subtreeSize = static_cast<uint32_t>(data_.nodes.size()) - state.index;
  nodes_.pop_back();
  open_.pop_back();
}

// Undoes what was recorded since BeginNode by cutting the parallel lists back to their noted
// sizes. `state` is the top entry of nodes_, so the pop has to come last.
void TemplateReader::LeaveOut(const NodeState& state) {
  // Everything read since the node began belongs to its subtree.
  data_.nodes.resize(state.index);
  nodeIds_.resize(state.index);
  data_.components.resize(state.componentsAtStart);
  componentIds_.resize(state.componentsAtStart);
  componentNodes_.resize(state.componentsAtStart);
  data_.fields.resize(state.fieldsAtStart);
  diagnostics_.resize(state.diagnosticsAtStart);
  // Noted after the diagnostics are cut back, or this line would be lost with them. It is filed
  // under the parent and the sibling number, because the node's own index is free for reuse by the
  // next node.
  Note(LogLevel::Error, state.parent, "has no name; it is left out", state.sibling);
  if (state.parent < 0) rootLeftOut_ = true;
  nodes_.pop_back();
  open_.pop_back();
}

void TemplateReader::EndComponent() {
  // Popped before the checks, so the early returns below also close the component's frame.
  open_.pop_back();
  ComponentState& state = component_;
  const int node = static_cast<int>(state.node);
  if (!state.type.is_string()) {
    Note(LogLevel::Error, node, fmt::format("component {0} has no \"type\"; it is left out", state.index));
    return;
  }
  // Built locally and appended only at the end, so a component of unknown type leaves nothing
  // behind but its line.
  TemplateComponent component;
  component.type = ComponentRegistry::Find(state.type.get_ref<const std::string&>());
  if (!component.type) {
    Note(LogLevel::Warning, node,
         fmt::format("component type {0} is not known; it is left out", state.type.get_ref<const std::string&>()));
    return;
  }
  const std::string_view typeName = component.type->name;
  TemplateRawId id;
  if (state.hasId) {
    if (state.id.is_number_integer()) {
      id = {true, state.id.get<int64_t>()};
    } else {
      Note(LogLevel::Error, node, fmt::format("\"id\" must be a whole number; {0} is ignored", state.id.dump()));
    }
  }
  if (state.hasEnabled) {
    if (state.enabled.is_boolean()) {
      component.enabled = state.enabled.get<bool>();
      component.hasEnabled = true;
    } else {
      Note(LogLevel::Error, node, fmt::format("{0} \"enabled\" must be true or false; true is used", typeName));
    }
  }
  if (state.fieldsMalformed) {
    Note(LogLevel::Error, node, fmt::format("{0} \"fields\" must be an object; they are left out", typeName));
  }
  // Fields are checked once the whole document (and so every id) is known.
  component.firstField = static_cast<uint32_t>(data_.fields.size());
  // Values are moved out of the reused component state. A key the type does not have is dropped
  // without a line and does not count: 5 keys with 3 known give a fieldCount of 3, starting at
  // firstField.
  if (const TypeInfo* fields = component.type->fields) {
    for (auto& [key, value] : state.fields) {
      if (const FieldInfo* field = fields->Find(key)) data_.fields.push_back({field, std::move(value)});
    }
  }
  component.fieldCount = static_cast<uint32_t>(data_.fields.size()) - component.firstField;
  // These three lists grow together, so a component's index finds its id and node as well. An
  // absent or malformed id still takes an entry, with `present` false.
  data_.components.push_back(component);
  componentIds_.push_back(id);
  componentNodes_.push_back(state.node);
}

}  // namespace pigmenta::detail
