#include "engine/template/TemplateParser.h"

#include "engine/core/Log.h"

namespace pigmenta::detail {
namespace {

const Json* Member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}
Json* Member(Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Checks the references met while a template is parsed; stores nothing.
class ReferenceChecker final : public ReferenceResolver {
 public:
  explicit ReferenceChecker(const TemplateData& data) : data_(data) {}

  bool Resolve(const Json& value, void*, AssignReference, std::string_view, ReadContext& context) override {
    if (const Json* id = Member(value, "ref")) {
      if (!id->is_number_integer()) {
        context.Mismatch("a reference {\"ref\": ID}", value);
        return false;
      }
      if (!data_.slots.contains(id->get<int64_t>())) {
        LogError("{0} refers to id {1}, which is not in the template; it stays empty", context.Path(),
                 id->get<int64_t>());
      }
      return true;
    }
    const Json* index = Member(value, "external");
    if (!index || !index->is_number_unsigned() || index->get<uint64_t>() >= data_.externals.size()) {
      LogError("{0}: {1} names nothing outside the template; it stays empty", context.Path(), value.dump());
    }
    return true;
  }
  size_t QueuedCount() const override { return 0; }
  void ForgetAfter(size_t) override {}

 private:
  const TemplateData& data_;
};

}  // namespace

bool TemplateParser::Parse(Json& document) {
  const Json* format = document.is_object() ? Member(document, "format") : nullptr;
  if (!format || *format != "pigmenta-template") {
    LogError("Template {0}: not a pigmenta-template document", data_.name);
    return false;
  }
  const Json* version = Member(document, "version");
  if (!version || *version != 1) {
    LogError("Template {0}: version {1} is not supported (1 is)", data_.name, version ? version->dump() : "none");
    return false;
  }
  Json* root = Member(document, "root");
  if (!root || !root->is_object()) {
    LogError("Template {0}: has no root node", data_.name);
    return false;
  }
  CollectIds(*root, 0);
  slotClaimed_.assign(static_cast<size_t>(data_.slotCount), false);
  if (!ParseNode(*root, 0, 0)) {
    LogError("Template {0}: its root node cannot be used", data_.name);
    return false;
  }
  return true;
}

void TemplateParser::CollectIds(const Json& node, int depth) {
  if (!node.is_object() || depth > kMaxDepth) return;
  auto collect = [this](const Json& holder) {
    const Json* id = holder.is_object() ? Member(holder, "id") : nullptr;
    if (!id || !id->is_number_integer()) return;
    if (!data_.slots.emplace(id->get<int64_t>(), data_.slotCount).second) {
      LogError("Template {0}: id {1} is used twice; the first keeps it", data_.name, id->get<int64_t>());
      return;
    }
    ++data_.slotCount;
  };
  collect(node);
  if (const Json* components = Member(node, "components"); components && components->is_array()) {
    for (const Json& component : *components) collect(component);
  }
  if (const Json* children = Member(node, "children"); children && children->is_array()) {
    for (const Json& child : *children) CollectIds(child, depth + 1);
  }
}

void TemplateParser::ClaimId(const Json& holder, int& slot) {
  const Json* id = Member(holder, "id");
  if (!id) return;
  if (!id->is_number_integer()) {
    LogError("Template {0}: node {1}: \"id\" must be a whole number; {2} is ignored", data_.name, path_, id->dump());
    return;
  }
  const auto found = data_.slots.find(id->get<int64_t>());
  if (found == data_.slots.end()) return;
  const int claimed = found->second;
  // The first holder in document order keeps a duplicated id (reported while collecting).
  if (slotClaimed_[static_cast<size_t>(claimed)]) return;
  slotClaimed_[static_cast<size_t>(claimed)] = true;
  slot = claimed;
}

bool TemplateParser::ParseNode(Json& json, size_t siblingIndex, int depth) {
  const size_t pathLength = path_.size();
  const std::string_view separator = path_.empty() ? "" : "/";
  if (depth > kMaxDepth) {
    LogError("Template {0}: node {1}{2}[{3}] is deeper than {4} levels; it is left out", data_.name, path_, separator,
             siblingIndex, kMaxDepth);
    return false;
  }
  if (!json.is_object()) {
    LogError("Template {0}: node {1}{2}[{3}] is not an object; it is left out", data_.name, path_, separator,
             siblingIndex);
    return false;
  }
  std::string nested;
  if (const Json* name = Member(json, "template")) {
    if (name->is_string() && !name->get_ref<const std::string&>().empty()) {
      nested = name->get<std::string>();
    } else {
      LogError("Template {0}: node {1}{2}[{3}]: \"template\" must be a template name; it is ignored", data_.name,
               path_, separator, siblingIndex);
    }
  }
  const Json* name = Member(json, "name");
  const bool hasName = name && name->is_string();
  if (!hasName && nested.empty()) {
    LogError("Template {0}: node {1}{2}[{3}] has no name; it is left out", data_.name, path_, separator, siblingIndex);
    return false;
  }
  const uint32_t index = static_cast<uint32_t>(data_.nodes.size());
  TemplateNode& node = data_.nodes.emplace_back();
  node.name = hasName ? name->get<std::string>() : nested;
  node.hasName = hasName;
  node.nested = std::move(nested);
  path_.append(separator);
  path_.append(node.name);
  prefix_ = fmt::format("Template {0}: node {1}", data_.name, path_);

  ParseNodeMembers(json, index);
  if (Json* children = Member(json, "children")) {
    if (children->is_array()) {
      for (size_t i = 0; i < children->size(); ++i) ParseNode((*children)[i], i, depth + 1);
    } else {
      LogError("Template {0}: node {1}: \"children\" must be a list; they are left out", data_.name, path_);
    }
  }
  data_.nodes[index].subtreeSize = static_cast<uint32_t>(data_.nodes.size() - index);
  path_.resize(pathLength);
  return true;
}

void TemplateParser::ParseNodeMembers(Json& json, uint32_t index) {
  TemplateNode& node = data_.nodes[index];
  ClaimId(json, node.slot);
  if (const Json* tag = Member(json, "tag")) {
    if (tag->is_string()) {
      node.tag = tag->get<std::string>();
      node.hasTag = true;
    } else {
      LogError("Template {0}: node {1}: \"tag\" must be a string; Untagged is used", data_.name, path_);
    }
  }
  if (const Json* layer = Member(json, "layer")) {
    if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() <= 31) {
      node.layer = layer->get<int>();
      node.hasLayer = true;
    } else {
      LogError("Template {0}: node {1}: layer {2} is outside 0..31; 0 is used", data_.name, path_, layer->dump());
    }
  }
  if (const Json* active = Member(json, "active")) {
    if (active->is_boolean()) {
      node.active = active->get<bool>();
    } else {
      LogError("Template {0}: node {1}: \"active\" must be true or false; true is used", data_.name, path_);
    }
  }
  ReadVector(json, "position", node.position);
  Vec3 degrees(0.0f);
  ReadVector(json, "rotation", degrees);
  node.rotation = FromEulerDegrees(degrees);
  ReadVector(json, "scale", node.scale);
  if (Json* components = Member(json, "components")) {
    if (components->is_array()) {
      ParseComponents(*components, index);
    } else {
      LogError("Template {0}: node {1}: \"components\" must be a list; they are left out", data_.name, path_);
    }
  }
}

void TemplateParser::ReadVector(const Json& json, const char* key, Vec3& out) {
  const Json* value = Member(json, key);
  if (!value) return;
  if (value->is_array() && value->size() == 3 && (*value)[0].is_number() && (*value)[1].is_number() &&
      (*value)[2].is_number()) {
    out = Vec3((*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>());
    return;
  }
  LogError("Template {0}: node {1}: \"{2}\" must be [x, y, z]; the default is used", data_.name, path_, key);
}

void TemplateParser::ParseComponents(Json& list, uint32_t nodeIndex) {
  const auto first = static_cast<uint32_t>(data_.components.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Json& entry = list[i];
    const Json* typeName = entry.is_object() ? Member(entry, "type") : nullptr;
    if (!typeName || !typeName->is_string()) {
      LogError("Template {0}: node {1}: component {2} has no \"type\"; it is left out", data_.name, path_, i);
      continue;
    }
    TemplateComponent component;
    component.type = ComponentRegistry::Find(typeName->get_ref<const std::string&>());
    if (!component.type) {
      LogWarning("Template {0}: node {1}: component type {2} is not known; it is left out", data_.name, path_,
                 typeName->get_ref<const std::string&>());
      continue;
    }
    ClaimId(entry, component.slot);
    if (const Json* enabled = Member(entry, "enabled")) {
      if (enabled->is_boolean()) {
        component.enabled = enabled->get<bool>();
        component.hasEnabled = true;
      } else {
        LogError("Template {0}: node {1}: {2} \"enabled\" must be true or false; true is used", data_.name, path_,
                 component.type->name);
      }
    }
    component.firstField = static_cast<uint32_t>(data_.fields.size());
    if (Json* fields = Member(entry, "fields")) {
      if (fields->is_object()) {
        ParseFields(*fields, component);
      } else {
        LogError("Template {0}: node {1}: {2} \"fields\" must be an object; they are left out", data_.name, path_,
                 component.type->name);
      }
    }
    component.fieldCount = static_cast<uint32_t>(data_.fields.size()) - component.firstField;
    data_.components.push_back(component);
  }
  data_.nodes[nodeIndex].firstComponent = first;
  data_.nodes[nodeIndex].componentCount = static_cast<uint32_t>(data_.components.size()) - first;
}

void TemplateParser::ParseFields(Json& fields, TemplateComponent& component) {
  if (!component.type->fields) return;  // a type without reflection takes no fields
  ReferenceChecker checker(data_);
  ReadContext context(component.type->name, prefix_, &checker);
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* field = component.type->fields->Find(it.key());
    if (!field || !field->Check(it.value(), context)) continue;
    data_.fields.push_back({field, std::move(it.value())});
  }
}

}  // namespace pigmenta::detail
