#pragma once
// A World with physics, tweens and a pool of small shell templates (a body, a circle and the
// given shell kind), a damage-area pool ("GO_Damage", a trigger circle) and the explosion
// effect pools, as the level scene provides them.
#include <gtest/gtest.h>

#include <map>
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
  /// Shell templates by identifier that replace the plain ones (a body, a circle and a kind),
  /// and further pooled templates by tag (`extraTemplates`, pools of 4 that grow).
  ShellTestWorld(const std::map<std::string, std::string>& shellTemplates,
                 const std::map<std::string, std::string>& extraTemplates);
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

 private:
  std::vector<std::string> extraTags_;
};

/// A pooled shell template: a dynamic body, a circle, and `kind` with `fields` (JSON object
/// members after UID and RBody, e.g. `"ShellTags": ["A"]`); `children` is a JSON array.
std::string ShellTemplate(std::string_view uid, std::string_view kind, std::string_view fields = "",
                          std::string_view children = "[]");
/// A pooled template named `name` with `extra` components (a JSON list tail: `, {...}`).
std::string PlainDocument(std::string_view name, std::string_view extra);

}  // namespace pigmenta::test
