#include "engine/template/TemplateScope.h"

#include "engine/core/Log.h"

namespace pigmenta::detail {

TemplateScope::TemplateScope(const TemplateData& data)
    : data_(data),
      prefix_("Template " + data.name),
      reader_({}, prefix_, this),
      slots_(static_cast<size_t>(data.slotCount), nullptr) {}

bool TemplateScope::Resolve(const Json& value, void* slot, AssignReference assign, std::string_view targetType,
                            ReadContext& context) {
  if (const auto ref = value.find("ref"); ref != value.end()) {
    if (!ref->is_number_integer()) {
      context.Mismatch("a reference {\"ref\": ID}", value);
      return false;
    }
    const int64_t id = ref->get<int64_t>();
    const auto found = data_.slots.find(id);
    if (found == data_.slots.end()) {
      assign(slot, nullptr);  // reported when the template was parsed
      return true;
    }
    pending_.push_back({slot, assign, found->second, id, targetType});
    return true;
  }
  // {"external": N}: a live object outside a captured subtree; it already exists.
  const auto external = value.find("external");
  Object* target = nullptr;
  if (external != value.end() && external->is_number_unsigned() && external->get<uint64_t>() < data_.externals.size()) {
    target = data_.externals[external->get<size_t>()].Get();
  }
  if (!assign(slot, target)) {
    LogError("{0}: the object outside the copy is not a {1}; the reference stays empty", context.Path(), targetType);
  }
  return true;
}

void TemplateScope::ResolveAll() {
  for (const Pending& pending : pending_) {
    Object* target = slots_[static_cast<size_t>(pending.target)];
    if (!pending.assign(pending.slot, target)) {
      LogError("Template {0}: the reference to id {1} does not lead to a {2}; it stays empty", data_.name, pending.id,
               pending.targetType);
    }
  }
  pending_.clear();
}

}  // namespace pigmenta::detail
