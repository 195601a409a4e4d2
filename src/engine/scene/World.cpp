/*
 * Creates objects, answers searches over the scene tree, loads scenes and drives the frame.
 * objects_ owns every object while roots_ only orders the parentless ones, and searches start from
 * roots_. Frame advances the clocks, then runs physics steps, hooks, routines and systems in a
 * fixed order; destruction and a requested scene load wait until the end, when no hook list is
 * being walked. Hooks may create or delete objects, so loops that call them work from checked
 * references collected beforehand.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"

namespace pigmenta {
namespace {
World* gCurrent = nullptr;  // the running game's World; set by construction, restored on exit
}

World::World() : previous_(gCurrent) { gCurrent = this; }

// Systems go after the objects, so they still exist while DestroyTree runs hooks, and gCurrent
// changes last so that Current() answers this world until then. The loop rereads back() each time
// because hooks may change roots_; it ends only because DestroyTree takes the root out of the
// list.
World::~World() {
  // Tear down without running scene-load logic: every root goes, hooks included.
  while (!roots_.empty()) DestroyTree(*roots_.back());
  systems_.clear();
  gCurrent = previous_;
}

World& World::Current() {
  PG_ASSERT(gCurrent != nullptr);
  return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

GameObject* World::CreateObject(std::string name, Transform* parent, bool active) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* object = owned.get();
  // Must be read before the push_back, while the size still equals the slot the object is about to
  // get.
  object->worldIndex_ = objects_.size();
  object->activeSelf_ = active;
  objects_.push_back(std::move(owned));
  if (parent) {
    // Copied before the activation call below, so a child made under an unfinished parent waits
    // for FinishConstruction along with it.
    object->underConstruction_ = parent->GetGameObject().underConstruction_;
    object->GetTransform().SetParent(parent, false);
  } else {
    AddRoot(*object);
  }
  OnObjectActiveChanged(*object);
  return object;
}

GameObject* World::CreateUnderConstruction(std::string name, Transform* parent, bool active) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* object = owned.get();
  object->worldIndex_ = objects_.size();
  object->activeSelf_ = active;
  object->underConstruction_ = true;
  objects_.push_back(std::move(owned));
  if (parent) {
    object->GetTransform().SetParent(parent, false);
  } else {
    AddRoot(*object);
  }
  // Unlike CreateObject, returns without reporting the active state, so no hook is started from
  // here.
  return object;
}

void World::FinishConstruction(GameObject& root) {
  GameObject* roots[] = {&root};
  FinishConstruction(std::span<GameObject* const>(roots));
}

void World::FinishConstruction(std::span<GameObject* const> roots) {
  // The flag is cleared on every object of every root before the first hook runs, so no hook meets
  // a half-finished neighbour.
  std::vector<GameObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    object->underConstruction_ = false;
    for (Transform* child : object->GetTransform().Children()) stack.push_back(&child->GetGameObject());
  }
  std::vector<Ref<GameObject>> marked;
  for (GameObject* root : roots) {
    // Skips roots that are switched off, already active, destroyed, or placed under an inactive
    // parent.
    if (root->activeSelf_ && !root->activeInHierarchy_ && !root->destroyed_ &&
        (!root->GetTransform().Parent() || root->GetTransform().Parent()->GetGameObject().ActiveInHierarchy())) {
      MarkActive(*root, marked);
    }
  }
  RunActivationHooks(marked);
}

void World::AddRoot(GameObject& object) {
  // The search keeps an object from being listed twice when it is already a root.
  if (std::find(roots_.begin(), roots_.end(), &object) == roots_.end()) roots_.push_back(&object);
}

void World::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

int World::RootIndex(const GameObject& object) const {
  const auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void World::SetRootIndex(GameObject& object, int index) {
  RemoveRoot(object);
  // Clamped after the removal, so the largest valid index is the new last place.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, &object);
}

namespace {
// Children are pushed in reverse so that the stack pops them in order: roots A and B, with a1 and
// a2 under A, are visited as A, a1, a2, B. An inactive object is skipped with its whole subtree.
template <typename Match>
GameObject* FindDepthFirst(const std::vector<GameObject*>& roots, Match match) {
  std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (!object->ActiveInHierarchy()) continue;
    if (match(*object)) return object;
    const auto& children = object->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
  return FindDepthFirst(roots_, [&](const GameObject& o) { return o.Name() == name && !o.IsDestroyQueued(); });
}

GameObject* World::FindWithTag(std::string_view tag) const {
  return FindDepthFirst(roots_, [&](const GameObject& o) { return o.Tag() == tag && !o.IsDestroyQueued(); });
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  FindDepthFirst(roots_, [&](GameObject& o) {
    if (o.Tag() == tag && !o.IsDestroyQueued()) found.push_back(&o);
    // Never reporting a match keeps the walk going through all active objects.
    return false;
  });
  return found;
}

std::vector<Component*> World::FindComponentsByTypeName(std::string_view typeName) const {
  std::vector<Component*> found;
  FindDepthFirst(roots_, [&](GameObject& o) {
    for (const auto& component : o.Components()) {
      if (component->IsActiveAndEnabled() && component->TypeName() == typeName) found.push_back(component.get());
    }
    return false;
  });
  return found;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.contains(std::string(name)); }

void World::LoadScene(std::string name) {
  if (!HasScene(name)) {
    LogError("Scene {0} is not known", name);
    return;
  }
  // Only the latest request is kept: a second call in the same frame replaces the first.
  pendingScene_ = std::move(name);
}

void World::UnloadScene() {
  for (const auto& system : systems_) system->OnSceneUnloading(*this);
  // Destroying a root changes roots_, and its hooks may delete other roots, so the list is copied
  // first and each reference is checked again before use.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* root : roots_) {
    if (!root->SurvivesSceneLoad()) doomed.emplace_back(root);
  }
  for (auto& ref : doomed) {
    if (GameObject* object = ref.Get()) DestroyTree(*object);
  }
  ProcessDestroyQueue();
}

bool World::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    LogError("Scene {0} is not known", name);
    return false;
  }
  // An unknown name has already returned, leaving the old scene untouched; from here on it is gone
  // even if the builder fails.
  UnloadScene();
  sceneName_ = name;
  time_.sceneStartTime = time_.gameTime;
  const SceneBuilder builder = it->second;  // a copy: the builder may register scenes
  const bool built = builder(*this);
  if (!built) LogError("Scene {0} could not be built", name);
  SceneLoaded.Raise(sceneName_);
  return built;
}

void World::RunFixedStep() {
  time_.inFixedStep = true;
  RunHookList(fixedUpdateList_, Component::kFixedUpdate);
  ++time_.fixedStepCount;
  for (const auto& system : systems_) system->OnFixedStep(*this);
  // Cleared before the routines resume, so they do not read as inside the step although they run
  // once per step.
  time_.inFixedStep = false;
  routines_.ResumeAfterFixedStep();
}

void World::OnObjectLayerChanged(GameObject& object) {
  for (const auto& system : systems_) system->OnLayerChanged(object);
}

void World::Frame(double realDeltaSeconds) {
  const double step = std::clamp(realDeltaSeconds, 0.0, GameTime::kMaxDeltaTime);
  time_.unscaledDeltaTime = step;
  time_.realTime += step;
  // While paused, game time and physics stand still, but real time advances and the Update hooks
  // still run with a delta of 0.
  time_.deltaTime = paused_ ? 0.0 : step;
  time_.gameTime += time_.deltaTime;
  clock_.OnGameTime(time_.deltaTime);
  ++time_.frameCount;

  for (const auto& system : systems_) system->OnFrameBegin(*this);
  RunStarts();

  // The remainder carries over: a 0.05 s frame runs two 0.02 s steps and leaves 0.01, so a second
  // such frame starts from 0.06 and runs three.
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // A hair of tolerance keeps 0.02 s frames at exactly one step despite rounding.
  while (time_.fixedAccumulator + 1e-9 >= GameTime::kFixedDeltaTime && steps < GameTime::kMaxFixedStepsPerFrame) {
    RunFixedStep();
    time_.fixedAccumulator -= GameTime::kFixedDeltaTime;
    ++steps;
  }
  // At the step limit, at most one step of backlog is kept, so slow frames cannot pile up physics
  // work.
  if (steps == GameTime::kMaxFixedStepsPerFrame) time_.fixedAccumulator = std::min(time_.fixedAccumulator, GameTime::kFixedDeltaTime);

  RunHookList(updateList_, Component::kUpdate);
  routines_.ResumeFrame();
  for (const auto& system : systems_) system->OnAfterRoutines(*this);
  RunHookList(lateUpdateList_, Component::kLateUpdate);
  for (const auto& system : systems_) system->OnLayout(*this);
  for (const auto& system : systems_) system->OnRender(*this);
  routines_.ResumeEndOfFrame();
  ProcessDestroyQueue();

  if (!pendingScene_.empty()) {
    // Emptied before loading, so a LoadScene call made by the new scene's hooks survives as a
    // request for the next frame.
    const std::string scene = std::exchange(pendingScene_, {});
    LoadSceneNow(scene);
  }
}

void World::ForEachEnabledComponent(const std::function<void(Component&)>& action) {
  // An action may delete or disable later targets, hence the second check before each call.
  // Components added during the walk are not visited.
  std::vector<Ref<Component>> targets;
  for (const auto& object : objects_) {
    for (const auto& component : object->Components()) {
      if (component->IsActiveAndEnabled()) targets.emplace_back(component.get());
    }
  }
  for (auto& ref : targets) {
    if (Component* component = ref.Get(); component && component->IsActiveAndEnabled()) action(*component);
  }
}

void World::SetPaused(bool paused) {
  if (paused_ == paused) return;
  // Set before the hooks so that IsPaused() already gives them the new state.
  paused_ = paused;
  ForEachEnabledComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
  if (quitRequested_) return;
  // Set first, so a quit hook that calls Quit again returns at once instead of running the hooks
  // anew.
  quitRequested_ = true;
  ForEachEnabledComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace pigmenta
