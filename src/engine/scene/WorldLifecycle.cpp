// The lifecycle half of World: activation, enabling, the per-hook lists and destruction.
// The order rules these functions enforce are written down at the top of World.h.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// Preorder list of `root` and the descendants whose activeInHierarchy would follow it.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, std::vector<GameObject*>& stack) {
  // Children are pushed in reverse so the first child is popped first: a root with children A and
  // B, where A has child A1, gives root, A, A1, B. The root is taken without a check, but a child
  // that is switched off itself is skipped with everything below it, as its branch is inactive
  // whatever the root does.
  stack.assign(1, &root);
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    out.push_back(object);
    const auto& children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      GameObject& child = (*it)->GetGameObject();
      if (child.ActiveSelf()) stack.push_back(&child);
    }
  }
}

// An object without a parent counts as having an active one, so its own switch alone decides.
bool ParentActive(const GameObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  return !parent || parent->GetGameObject().ActiveInHierarchy();
}

}  // namespace

// Recomputes the effective state and acts only when it differs from the stored one, so switching
// on a child of an inactive parent runs no hooks.
void World::OnObjectActiveChanged(GameObject& object) {
  if (object.underConstruction_ || object.destroyed_) return;
  const bool shouldBeActive = object.activeSelf_ && ParentActive(object);
  if (shouldBeActive && !object.activeInHierarchy_) {
    Activate(object);
  } else if (!shouldBeActive && object.activeInHierarchy_) {
    Deactivate(object);
  }
}

// Works in two passes: the whole subtree is flagged active before the first hook runs, so an Awake
// that looks at a child or sibling in it already sees the final state.
void World::Activate(GameObject& root) {
  auto marked = scratchRefs_.Take();
  MarkActive(root, *marked);
  RunActivationHooks(*marked);
}

void World::MarkActive(GameObject& root, std::vector<Ref<GameObject>>& marked) {
  auto scratch = scratchObjects_.Take();
  std::vector<GameObject*>& subtree = *scratch;
  // The temporary holding the walk's stack lives until the end of this statement, which is as long
  // as the walk needs it.
  CollectSubtree(root, subtree, *scratchObjects_.Take());
  // Grown geometrically: a loader marks thousands of small roots into one list, and an exact
  // reserve per root would copy the whole list each time.
  if (marked.capacity() < marked.size() + subtree.size()) {
    // With 100 entries in a full list of capacity 100 and 3 more to add, this reserves max(200,
    // 103) = 200.
    marked.reserve(std::max(marked.capacity() * 2, marked.size() + subtree.size()));
  }
  for (GameObject* object : subtree) {
    object->activeInHierarchy_ = true;
    marked.emplace_back(object);
  }
}

void World::RunActivationHooks(const std::vector<Ref<GameObject>>& marked) {
  // Hooks may deactivate or destroy anything: check each object again before its turn.
  for (const Ref<GameObject>& ref : marked) {
    GameObject* object = ref.Get();
    if (!object) continue;
    // Indexed, with the size read again each turn, because a hook may attach components and move
    // the array. One attached to an active object was already woken by OnComponentAttached, so its
    // flags make this loop pass over it.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      if (!object->activeInHierarchy_) break;
      Component& component = *object->components_[i];
      if (component.destroyed_) continue;
      if (!component.awoken_) {
        // Set before the call, so a re-entrant activation cannot run Awake twice and a change of
        // the enabled switch inside Awake gets past the check in OnComponentEnabledChanged.
        component.awoken_ = true;
        component.Awake();
      }
      // Everything is tested again because Awake may have deactivated the object, switched the
      // component off, or already caused it to be enabled.
      if (object->activeInHierarchy_ && component.enabled_ && !component.enabledActive_) EnableComponent(component);
    }
  }
}

// Clears the flags of the whole subtree first, then tells the systems, then disables components.
// The raw pointers are used only until the Refs are made, since hooks from then on may destroy
// objects.
void World::Deactivate(GameObject& root) {
  auto scratch = scratchObjects_.Take();
  std::vector<GameObject*>& subtree = *scratch;
  CollectSubtree(root, subtree, *scratchObjects_.Take());
  auto lease = scratchRefs_.Take();
  std::vector<Ref<GameObject>>& refs = *lease;
  refs.reserve(subtree.size());
  for (GameObject* object : subtree) {
    if (!object->activeInHierarchy_) continue;
    object->activeInHierarchy_ = false;
    refs.emplace_back(object);
  }
  // Systems hear first, so whatever they drive on these objects (tweens) is already gone
  // when the disable hooks run.
  for (const Ref<GameObject>& ref : refs) {
    for (const auto& system : systems_) {
      // The Ref is resolved again for each system, as the one before may have destroyed or
      // re-activated the object.
      if (GameObject* object = ref.Get(); object && !object->activeInHierarchy_) system->OnObjectDeactivated(*object);
    }
  }
  for (const Ref<GameObject>& ref : refs) {
    GameObject* object = ref.Get();
    if (!object || object->activeInHierarchy_) continue;  // re-activated by an earlier hook
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.enabledActive_) DisableComponent(component);
    }
  }
}

// The flag, lists and start queue are settled before OnEnable runs, so a component that switches
// itself off in that hook is fully undone by DisableComponent.
void World::EnableComponent(Component& component) {
  component.enabledActive_ = true;
  AddToLists(component);
  // Disabling and re-enabling before the next RunStarts queues a second entry; the started_ test
  // there keeps Start to one call.
  if (!component.started_) startQueue_.emplace_back(&component);
  component.OnEnable();
}

void World::DisableComponent(Component& component) {
  component.enabledActive_ = false;
  RemoveFromLists(component);
  if (component.ranRoutines_) routines_.StopAllOf(component);
  component.OnDisable();
}

// On an inactive object nothing runs here: awoken_ stays false and RunActivationHooks wakes the
// component when the object becomes active.
void World::OnComponentAttached(Component& component) {
  GameObject& object = component.GetGameObject();
  if (object.underConstruction_ || !object.activeInHierarchy_) return;
  component.awoken_ = true;
  component.Awake();
  if (object.activeInHierarchy_ && component.enabled_ && !component.destroyed_) EnableComponent(component);
}

void World::OnComponentEnabledChanged(Component& component) {
  GameObject& object = component.GetGameObject();
  // A component not yet awoken is left to RunActivationHooks, which reads enabled_ after Awake;
  // this keeps OnEnable from running before Awake.
  if (object.underConstruction_ || !object.activeInHierarchy_ || !component.awoken_) return;
  if (component.enabled_ && !component.enabledActive_) {
    EnableComponent(component);
  } else if (!component.enabled_ && component.enabledActive_) {
    DisableComponent(component);
  }
}

// Each slot is the component's index in that list, taken before the push: the fourth entry gets
// slot 3. A slot of -1 means not listed, and RemoveFromLists relies on it to find the entry
// without a search.
void World::AddToLists(Component& component) {
  if (component.callbacks_ & Component::kUpdate) {
    component.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&component);
  }
  if (component.callbacks_ & Component::kLateUpdate) {
    component.lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
    lateUpdateList_.push_back(&component);
  }
  if (component.callbacks_ & Component::kFixedUpdate) {
    component.fixedUpdateSlot_ = static_cast<int>(fixedUpdateList_.size());
    fixedUpdateList_.push_back(&component);
  }
}

void World::RemoveFromLists(Component& component) {
  // Most components (a piece's collider switched off by a hit) are in no list: nothing to close.
  if (component.updateSlot_ < 0 && component.lateUpdateSlot_ < 0 && component.fixedUpdateSlot_ < 0) return;
  // Leave a hole: lists may be walked right now; holes are closed after the walk.
  listHoles_ = true;
  if (component.updateSlot_ >= 0) updateList_[static_cast<size_t>(component.updateSlot_)] = nullptr;
  if (component.lateUpdateSlot_ >= 0) lateUpdateList_[static_cast<size_t>(component.lateUpdateSlot_)] = nullptr;
  if (component.fixedUpdateSlot_ >= 0) fixedUpdateList_[static_cast<size_t>(component.fixedUpdateSlot_)] = nullptr;
  component.updateSlot_ = component.lateUpdateSlot_ = component.fixedUpdateSlot_ = -1;
  if (walkingLists_ == 0) CompactLists();
}

void World::CompactLists() {
  CompactList(updateList_, Component::kUpdate);
  CompactList(lateUpdateList_, Component::kLateUpdate);
  CompactList(fixedUpdateList_, Component::kFixedUpdate);
  listHoles_ = false;
}

// Closes holes in place and keeps the call order: [A, null, B] becomes [A, B], and B's slot drops
// from 2 to 1. The bit only selects which slot field to rewrite.
void World::CompactList(std::vector<Component*>& list, uint8_t bit) {
  size_t write = 0;
  for (size_t read = 0; read < list.size(); ++read) {
    Component* component = list[read];
    if (!component) continue;
    const int slot = static_cast<int>(write);
    if (bit == Component::kUpdate) component->updateSlot_ = slot;
    if (bit == Component::kLateUpdate) component->lateUpdateSlot_ = slot;
    if (bit == Component::kFixedUpdate) component->fixedUpdateSlot_ = slot;
    list[write++] = component;
  }
  list.resize(write);
}

void World::RunHookList(std::vector<Component*>& list, uint8_t bit) {
  // A counter rather than a flag, so with nested walks only the outermost one to finish closes the
  // holes; closing them earlier would shift entries under a running loop.
  ++walkingLists_;
  const size_t count = list.size();  // components enabled during the walk wait a frame
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // A null is a component disabled during this or an enclosing walk. One that has not started is
    // passed over until RunStarts has reached it.
    if (!component || !component->started_) continue;
    if (bit == Component::kUpdate) {
      component->Update();
    } else if (bit == Component::kLateUpdate) {
      component->LateUpdate();
    } else {
      component->FixedUpdate();
    }
  }
  if (--walkingLists_ == 0 && listHoles_) CompactLists();
}

void World::RunStarts() {
  // Starts may enable more components; they start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* component = startQueue_[i].Get();
    if (!component || component->started_ || !component->enabledActive_) continue;
    // Set before the call so that toggling the component inside Start does not queue it again.
    component->started_ = true;
    component->Start();
  }
  // Components that were disabled before starting must start when next enabled.
  startQueue_.clear();
}

// Only the top object is queued, but every descendant is marked, so a later Destroy on one of them
// returns early and leaves it to DestroyTree. No hook runs until the queue is processed.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_ || object->destroyed_) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* current = stack.back();
    stack.pop_back();
    current->destroyQueued_ = true;
    for (Transform* child : current->GetTransform().Children()) stack.push_back(&child->GetGameObject());
  }
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyQueued_ || component->destroyed_) return;
  component->destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// Ignores destroyQueued_, so an object already waiting can be destroyed now; its queue entry then
// resolves to null. The object is deleted before this returns.
void World::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  DestroyTree(*object);
}

void World::ProcessDestroyQueue() {
  // Destroy hooks may queue more; keep going until the queue is empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The batch is moved out because hooks may append to the member queue while this loop runs.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      if (Component* component = ref.Get()) DestroyComponentNow(*component);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects) {
      if (GameObject* object = ref.Get(); object && !object->destroyed_) DestroyTree(*object);
    }
  }
}

// The final erase deletes the component, so the reference must not be used after it.
void World::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  if (component.enabledActive_) DisableComponent(component);
  component.destroyed_ = true;
  if (component.awoken_) component.OnDestroy();
  if (component.ranRoutines_) routines_.StopAllOf(component);
  GameObject& object = component.GetGameObject();
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

// Unlike CollectSubtree this also takes switched-off children. Marking destroyed_ while collecting
// makes Destroy calls from the hooks below return early for these objects.
void World::DestroyTree(GameObject& root) {
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* current = stack.back();
    stack.pop_back();
    if (current->destroyed_) continue;
    current->destroyed_ = true;
    current->destroyQueued_ = true;
    subtree.push_back(current);
    const auto& children = current->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  // Disable hooks first (parent first), then destroy hooks, then deletion.
  for (GameObject* object : subtree) {
    // Cleared on the whole subtree before any hook, so a component attached by one of them is not
    // woken.
    object->activeInHierarchy_ = false;
  }
  for (GameObject* object : subtree) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.enabledActive_) DisableComponent(component);
    }
  }
  for (GameObject* object : subtree) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component& component = *object->components_[i];
      if (component.destroyed_) continue;
      component.destroyed_ = true;
      if (component.awoken_) component.OnDestroy();
      if (component.ranRoutines_) routines_.StopAllOf(component);
    }
  }
  // Detach the root so its parent no longer lists it, then delete children first.
  root.GetTransform().DetachForDeletion();
  // Reversed preorder puts descendants before ancestors: root, A, A1, B is deleted as B, A1, A,
  // root.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) DeleteObject(**it);
}

void World::DeleteObject(GameObject& object) {
  for (const auto& system : systems_) system->OnObjectDeleting(object);
  const size_t index = object.worldIndex_;
  PG_ASSERT(index < objects_.size() && objects_[index].get() == &object);
  std::unique_ptr<GameObject> owned = std::move(objects_[index]);
  // Fills the gap with the last object instead of shifting: deleting index 1 of 5 moves index 4 to
  // 1 and updates its worldIndex_. When the deleted object is itself last, its slot is already
  // empty and must not be dereferenced.
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->worldIndex_ = index;
  }
  objects_.pop_back();
  owned->components_.clear();  // components die before their object, while it is still valid
}

}  // namespace pigmenta
