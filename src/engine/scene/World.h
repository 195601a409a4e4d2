#pragma once
// World: owns the scene tree, runs the frame loop, and holds the engine services of one
// game (time, routines, random source, wall clock, systems, scenes).
//
// Frame order (World::Frame):
//   1. systems' OnFrameBegin (input)
//   2. Start of every enabled component that has not started
//   3. physics steps at 0.02 s of game time (at most 5 per frame), each:
//        FixedUpdate hooks -> systems' OnFixedStep (Box2D step, then the buffered trigger
//        and contact reports) -> routines waiting for a physics step
//   4. Update hooks (started components only)
//   5. routines waiting for frames, seconds or a predicate
//   6. systems' OnAfterRoutines (tweens)
//   7. LateUpdate hooks
//   8. systems' OnLayout (UI), then OnRender
//   9. routines waiting for the end of the frame
//  10. deferred destruction, then a requested scene load
//
// Lifecycle rules:
//  - Creating or activating an object runs, per component in order, Awake (once in its
//    life) then OnEnable (when enabled), parent before children. An object created inactive
//    runs its Awake when first activated. Start runs before the first Update.
//  - Deactivating marks the whole subtree inactive first, tells the systems
//    (OnObjectDeactivated, which ends the tweens there), then runs OnDisable parent first.
//    A component's routines stop when it is disabled, deactivated or destroyed.
//  - Destroy is deferred to the end of the frame (the object reads as present until then)
//    and idempotent; OnDisable hooks run before OnDestroy hooks. DestroyImmediate does the
//    same at once.
//  - The scene-loaded event fires after the new scene's Awake and OnEnable hooks, before
//    its Start hooks.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ScratchLists.h"
#include "engine/scene/ServiceRegistry.h"
#include "engine/time/GameTime.h"
#include "engine/time/WallClock.h"

namespace pigmenta {

class World {
 public:
  /// Builds a scene's objects into the world (a template instantiation, or code).
  using SceneBuilder = std::function<bool(World&)>;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The World of the running game (the most recently created one still alive).
  static World& Current();
  static bool HasCurrent();

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
  /// Creates an object whose hooks wait until FinishConstruction is called on its root,
  /// so a loader can fill in every field and reference first. Children created under it
  /// are under construction too.
  GameObject* CreateUnderConstruction(std::string name, Transform* parent = nullptr, bool active = true);
  void FinishConstruction(GameObject& root);
  /// The same for several roots built together (a scene): every object of every root reads
  /// as active before the first Awake runs, so a creation hook can find any of them.
  void FinishConstruction(std::span<GameObject* const> roots);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);

  const std::vector<GameObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }

  /// The first active object with this name (root objects first, then depth first).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots_) {
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (GameObject* root : roots_) root->GetComponentsInChildren(found, includeInactive);
    return found;
  }
  /// Components whose type name matches, on active objects, in scene order.
  std::vector<Component*> FindComponentsByTypeName(std::string_view typeName) const;

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Loads at the end of the current frame; every root object not marked to survive is
  /// destroyed first. An unknown name logs an error and changes nothing.
  void LoadScene(std::string name);
  /// Loads now (start-up and tests).
  bool LoadSceneNow(const std::string& name);
  const std::string& SceneName() const { return sceneName_; }
  Event<const std::string&> SceneLoaded;

  // The frame.
  /// Runs one frame that advanced `realDeltaSeconds` of real time (capped at 0.1 s).
  void Frame(double realDeltaSeconds);
  GameTime& Time() { return time_; }
  const GameTime& Time() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  Random& Rng() { return random_; }
  ServiceRegistry& Services() { return services_; }
  const ServiceRegistry& Services() const { return services_; }
  WallClock& Clock() { return clock_; }
  const WallClock& Clock() const { return clock_; }

  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (const auto& system : systems_) {
      if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
    }
    return nullptr;
  }

  // App state.
  /// The app goes to the background (true) or returns; runs the pause hooks synchronously.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  /// Runs the quit hooks and asks the app loop to stop.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Called by GameObject and Component; not for other callers.
  void OnObjectActiveChanged(GameObject& object);
  void OnComponentAttached(Component& component);
  void OnComponentEnabledChanged(Component& component);
  void OnObjectLayerChanged(GameObject& object);
  void AddRoot(GameObject& object);
  void RemoveRoot(GameObject& object);
  void SetRootIndex(GameObject& object, int index);
  int RootIndex(const GameObject& object) const;

 private:
  void Activate(GameObject& object);
  void MarkActive(GameObject& root, std::vector<Ref<GameObject>>& marked);
  void RunActivationHooks(const std::vector<Ref<GameObject>>& marked);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RunStarts();
  void RunFixedStep();
  void RunHookList(std::vector<Component*>& list, uint8_t bit);
  void AddToLists(Component& component);
  void RemoveFromLists(Component& component);
  void CompactList(std::vector<Component*>& list, uint8_t bit);
  void CompactLists();
  void ProcessDestroyQueue();
  void DestroyTree(GameObject& root);
  void DestroyComponentNow(Component& component);
  void DeleteObject(GameObject& object);
  void UnloadScene();
  void ForEachEnabledComponent(const std::function<void(Component&)>& action);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> fixedUpdateList_;
  int walkingLists_ = 0;
  bool listHoles_ = false;  // a hook list holds holes to close after the walk
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Reused by Activate and Deactivate (objects and their checked references).
  detail::ScratchLists<GameObject*> scratchObjects_;
  detail::ScratchLists<Ref<GameObject>> scratchRefs_;
  ServiceRegistry services_;
  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string sceneName_;
  std::string pendingScene_;
  GameTime time_;
  RoutineScheduler routines_{time_};
  Random random_;
  WallClock clock_;
  World* previous_ = nullptr;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace pigmenta
