#pragma once
// EngineSystem: a service the World drives at fixed points of every frame (input,
// physics, tweens, UI layout, rendering). Systems are added once, at set-up, and run in
// the order they were added within each phase.

namespace pigmenta {

class World;
class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  /// First thing in a frame: gather input.
  virtual void OnFrameBegin(World& /*world*/) {}
  /// One physics step, after the FixedUpdate hooks; reports are delivered before it returns.
  virtual void OnFixedStep(World& /*world*/) {}
  /// After Update and the frame's routines (tweens advance here).
  virtual void OnAfterRoutines(World& /*world*/) {}
  /// After LateUpdate (UI layout).
  virtual void OnLayout(World& /*world*/) {}
  /// Draws the frame.
  virtual void OnRender(World& /*world*/) {}
  /// An object has just left the active hierarchy: called for every object of a
  /// deactivated subtree, after the whole subtree is marked inactive and before any of
  /// its disable hooks run. Not called when an object is destroyed (see OnObjectDeleting).
  virtual void OnObjectDeactivated(GameObject& /*object*/) {}
  /// An object's physics layer changed (GameObject::SetLayer), whether or not it is active.
  virtual void OnLayerChanged(GameObject& /*object*/) {}
  /// An object is about to be deleted (its hooks have all run).
  virtual void OnObjectDeleting(GameObject& /*object*/) {}
  /// A scene is about to be torn down.
  virtual void OnSceneUnloading(World& /*world*/) {}
};

}  // namespace pigmenta
