/*
 * Turns the references read from a template's fields into object pointers, in two passes. While
 * fields are read, Resolve settles what it can at once (external objects, unknown ids) and queues
 * the rest with the address of the field to fill. Meanwhile the builder records created objects in
 * slots_ and sets the root or the scene roots. ResolveAll then looks up each queued target,
 * walking paths and names through FindWalk, and empties the queues. Both passes store through the
 * caller's assign function, whose false result means the target did not fit the field.
 */
#include "engine/template/TemplateScope.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace pigmenta::detail {
namespace {

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
  std::vector<GameObject*> children;
  for (Transform* child : object.GetTransform().Children()) children.push_back(&child->GetGameObject());
  return children;
}

// Every object below `level` (the objects of `level` included) named `name`, depth first.
void CollectNamed(const std::vector<GameObject*>& level, std::string_view name, std::vector<GameObject*>& found) {
  // The search goes on below a match too, so two objects of the same name count as two even when
  // one is inside the other.
  for (GameObject* object : level) {
    if (object->Name() == name) found.push_back(object);
    CollectNamed(ChildrenOf(*object), name, found);
  }
}

}  // namespace

// `data` is held by reference and must outlive the scope. reader_ is built from prefix_, so
// prefix_ has to stay declared before it in the class. A null slot means that nothing has been
// built for it yet.
TemplateScope::TemplateScope(const TemplateData& data, World& world)
    : data_(data),
      prefix_("Template " + data.name),
      reader_({}, prefix_, this),
      slots_(static_cast<size_t>(data.slotCount), nullptr) {
  reader_.SetWorld(&world);
}

// True means the reference was dealt with, not that it found a target; false comes only from a
// form that cannot be read. A queued reference keeps the raw `slot` address, so the field must not
// move before ResolveAll has run.
bool TemplateScope::Resolve(const Json& value, void* slot, AssignReference assign, std::string_view targetType,
                            ReadContext& context) {
  ReferenceForm form;
  if (!ReadReferenceForm(value, form, context)) return false;
  if (form.kind == ReferenceForm::Kind::External) {
    // A live object outside a captured subtree; it already exists.
    Object* target = form.external < data_.externals.size() ? data_.externals[form.external].Get() : nullptr;
    if (!assign(slot, target)) {
      LogError("{0}: the object outside the copy is not a {1}; the reference stays empty", context.Path(), targetType);
    }
    return true;
  }
  // Left at -1 only for a walk without an id; a plain id reference uses this as its index into
  // slots_ later.
  int target = -1;
  if (form.hasId) {
    const auto found = data_.slots.find(form.id);
    if (found == data_.slots.end()) {
      assign(slot, nullptr);  // reported when the template was parsed
      return true;
    }
    target = found->second;
  }
  Pending pending{slot, assign, target, form.id, targetType};
  if (form.kind == ReferenceForm::Kind::Walk) {
    // Takes the index the next line fills. ForgetAfter may drop queued entries without their
    // walks, and the remaining indexes stay right because walks_ only grows until ResolveAll
    // clears both.
    pending.walk = static_cast<int>(walks_.size());
    walks_.push_back({std::string(form.walk), form.byName, context.Path()});
  }
  pending_.push_back(pending);
  return true;
}

// Returns null with the reason in `why`. A name is searched at every depth below the start and
// must be unique there; a path goes down one level per step.
Object* TemplateScope::FindWalk(const Pending& pending, std::string& why) const {
  const Walk& walk = walks_[static_cast<size_t>(pending.walk)];
  // The walk starts at the id's object (a component stands for its object), else at the root.
  std::vector<GameObject*> level;
  std::string at;
  if (pending.target >= 0) {
    Object* start = slots_[static_cast<size_t>(pending.target)];
    if (auto* component = dynamic_cast<Component*>(start)) start = &component->GetGameObject();
    // Also gives null for a slot that was never filled, so that case ends in the same message.
    auto* object = dynamic_cast<GameObject*>(start);
    if (!object) {
      why = fmt::format("id {0} was not built", pending.id);
      return nullptr;
    }
    level = ChildrenOf(*object);
    at = object->Name();
  } else if (root_) {
    // The walk begins below the root, so the root's own name is not part of a path. In a scene the
    // root objects form the first level and are named.
    level = ChildrenOf(*root_);
    at = root_->Name();
  } else {
    level = sceneRoots_;
    at = "the scene";
  }
  if (walk.byName) {
    std::vector<GameObject*> found;
    CollectNamed(level, walk.text, found);
    if (found.size() == 1) return found.front();
    why = found.empty() ? fmt::format("nothing below {0} is named {1}", at, walk.text)
                        : fmt::format("{0} objects below {1} are named {2}; name one by its path", found.size(), at,
                                      walk.text);
    return nullptr;
  }
  GameObject* current = nullptr;
  std::string_view rest = walk.text;
  // With "Body/Arm" the first pass takes "Body" and leaves "Arm"; the second finds no slash, takes
  // the remainder and ends the loop. A trailing slash adds no step, but a doubled one asks for a
  // child with an empty name.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    GameObject* match = nullptr;
    int matches = 0;
    for (GameObject* object : level) {
      if (object->Name() == step) {
        match = object;
        ++matches;
      }
    }
    // Siblings sharing the step's name make the path ambiguous, so it fails instead of taking the
    // first.
    if (matches != 1) {
      why = matches == 0 ? fmt::format("{0} has no child {1}", at, step)
                         : fmt::format("{0} has {1} children named {2}", at, matches, step);
      return nullptr;
    }
    current = match;
    at = current->Name();
    level = ChildrenOf(*current);
  }
  if (!current) why = "the path has no step";
  return current;
}

// Call this after the objects are created, their slots filled and the root or scene roots set; a
// walk sees only what exists by then.
void TemplateScope::ResolveAll() {
  for (const Pending& pending : pending_) {
    if (pending.walk >= 0) {
      const Walk& walk = walks_[static_cast<size_t>(pending.walk)];
      std::string why;
      Object* target = FindWalk(pending, why);
      if (!target) {
        LogError("{0}: the {1} {2} leads nowhere ({3}); it stays empty", walk.field, walk.byName ? "name" : "path",
                 walk.text, why);
        pending.assign(pending.slot, nullptr);
      } else if (!pending.assign(pending.slot, target)) {
        LogError("{0}: the {1} {2} does not lead to a {3}; it stays empty", walk.field,
                 walk.byName ? "name" : "path", walk.text, pending.targetType);
      }
      continue;
    }
    Object* target = slots_[static_cast<size_t>(pending.target)];
    if (!pending.assign(pending.slot, target)) {
      LogError("Template {0}: the reference to id {1} does not lead to a {2}; it stays empty", data_.name, pending.id,
               pending.targetType);
    }
  }
  pending_.clear();
  walks_.clear();
}

}  // namespace pigmenta::detail
