/*
 * Holds an object's own state and leaves the consequences to its World. The setters reject invalid
 * or unchanged values, store the new one, then notify the World, which therefore sees the updated
 * field. Transform's hierarchy callbacks are passed on the same way.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  return World::Current().CreateObject(std::move(name), parent, active);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("{0} layer {1} is outside 0..31", name_, layer);
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  world_->OnObjectLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  world_->OnObjectActiveChanged(*this);
}

void GameObject::DontDestroyOnLoad() {
  if (transform_.Parent()) {
    LogWarning("{0} DontDestroyOnLoad only works on root objects", name_);
    return;
  }
  survivesLoad_ = true;
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Walks upwards and prepends each ancestor: "Cell" becomes "Row/Cell", then "Board/Row/Cell".
  for (const Transform* t = transform_.Parent(); t; t = t->Parent()) {
    path.insert(0, t->GetGameObject().Name() + "/");
  }
  return path;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
  for (const auto& component : components_) {
    // Destroyed components can still sit in the list, so they are skipped here.
    if (!component->destroyed_ && component->TypeName() == typeName) return component.get();
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbackMask) {
  Component& attached = *component;
  // The back pointer, tag and callback bits must be set before the World is told, since GetWorld
  // and GetTransform go through gameObject_, which is null until now. `attached` stays valid after
  // the move because only the owning pointer changes hands.
  attached.gameObject_ = this;
  attached.typeTag_ = attached.ClassTypeTag();
  attached.callbacks_ = callbackMask;
  callbacks_ |= callbackMask;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(attached);
}

void GameObject::OnParentChanged() { world_->OnObjectActiveChanged(*this); }

void GameObject::OnRootChanged(bool isRoot) {
  if (isRoot) {
    world_->AddRoot(*this);
  } else {
    world_->RemoveRoot(*this);
  }
}

int GameObject::RootIndex() const { return world_->RootIndex(*this); }

void GameObject::SetRootIndex(int index) { world_->SetRootIndex(*this, index); }

}  // namespace pigmenta
