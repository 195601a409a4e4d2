#pragma once
// A World with physics, tweens and a pool of small shell templates (a body, a circle and the
// given shell kind), a damage-area pool ("GO_Damage", a trigger circle) and the explosion
// effect pools, as the level scene provides them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/tween/TweenSystem.h"
#include "services/GOPool.h"
#include "services/TheObjectPool.h"

namespace pigmenta::test {

/// The component T of `object`; throws (failing the test) when either is missing.
template <typename T>
T& Required(const GameObject* object) {
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) throw std::runtime_error(std::string("missing ") + std::string(T::StaticTypeName()));
  return *component;
}

class ShellTestWorld : public ::testing::Test {
 protected:
  ShellTestWorld();
  /// Builds the pool manager; `shellsPerKind` objects per shell pool (LIMIT: no growing).
  void MakePools(int shellsPerKind = 4);
  /// Runs frames of `step` seconds until `seconds` of game time have passed.
  void Advance(double seconds, double step = 0.02);
  /// Objects of pool `tag` handed out right now.
  int InUse(std::string_view tag);

  World world;
  PhysicsSystem& physics;
  TweenSystem& tweens;
  TemplateLibrary* library = nullptr;
};

}  // namespace pigmenta::test
