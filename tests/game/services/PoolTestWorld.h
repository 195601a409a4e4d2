#pragma once
// A World with physics, tweens and a template library holding small pooled templates, and
// a helper that sets up a pool manager from descriptions, as the game scene would.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

namespace pigmenta::test {

/// Notes where its object stands each time it is enabled; optionally returns it at once
/// when enabled, or when disabled (as an effect that cleans up after itself does).
class PoolProbe final : public Component {
  PG_COMPONENT(PoolProbe)
 public:
  bool ReturnOnEnable = false;
  bool ReturnOnDisable = false;
  std::vector<Vec3> enabledAt;
  std::vector<Vec2> bodyVelocityAtEnable;
  int disables = 0;

  void OnEnable() override;
  void OnDisable() override;
};
PG_REFLECT(PoolProbe, PG_FIELD(ReturnOnEnable), PG_FIELD(ReturnOnDisable))

/// The component T of `object`; throws (failing the test) when either is missing.
template <typename T>
T& Need(const GameObject* object) {
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) throw std::runtime_error(std::string("missing ") + std::string(T::StaticTypeName()));
  return *component;
}

class PoolTestWorld : public ::testing::Test {
 protected:
  PoolTestWorld();

  /// A manager made from `pools` (and `sceneObjects`), set up as the scene's template does:
  /// its fields are filled before it is created.
  TheObjectPool* MakeManager(std::vector<Pool> pools, std::vector<Ref<GameObject>> sceneObjects = {});
  /// Runs frames of 0.1 s until at least `seconds` of game time have passed since now.
  void Advance(double seconds);
  /// The live pool of `tag` of the current manager, or nullptr.
  GOPool* PoolOf(std::string_view tag);

  World world;
  PhysicsSystem& physics;
  TweenSystem& tweens;
  TemplateLibrary* library = nullptr;
};

}  // namespace pigmenta::test
