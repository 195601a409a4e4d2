#pragma once
// Components the template tests build: a probe that records what its hooks saw, a
// picture piece with a few value fields, one registered without reflection and one not
// registered at all.

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"

namespace pigmenta::fixtures {

/// Hook calls in the order they ran ("Awake Root value=3 target=Child").
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class Piece : public Component {
  PG_COMPONENT(Piece)
 public:
  int PieceIndex = 0;
  Color PolygonColor = Color::White();
  std::vector<Vec2> Vertices;
  float MinArea = 0.5f;
  void Awake() override { HookLog().push_back("Awake Piece " + GetGameObject().Name()); }
  void OnEnable() override { HookLog().push_back("Enable Piece " + GetGameObject().Name()); }
};
PG_REFLECT(Piece, PG_FIELD(PieceIndex), PG_FIELD(PolygonColor), PG_FIELD(Vertices), PG_FIELD(MinArea))

class Probe : public Component {
  PG_COMPONENT(Probe)
 public:
  int Value = 0;
  std::string Label;
  Ref<GameObject> Target;
  Ref<Piece> PieceRef;
  std::vector<Ref<GameObject>> Targets;
  Ref<Probe> Other;

  void Awake() override {
    const GameObject* target = Target.Get();
    HookLog().push_back("Awake Probe " + GetGameObject().Name() + " value=" + std::to_string(Value) +
                        " target=" + (target ? target->Name() : std::string("none")));
  }
  void OnEnable() override { HookLog().push_back("Enable Probe " + GetGameObject().Name()); }
};
PG_REFLECT(Probe, PG_FIELD(Value), PG_FIELD(Label), PG_FIELD(Target), PG_FIELD(PieceRef), PG_FIELD(Targets),
           PG_FIELD(Other))

/// Registered without reflected fields: copies start from its defaults.
class Plain : public Component {
  PG_COMPONENT(Plain)
 public:
  int count = 0;
};
PG_REGISTER_COMPONENT(Plain)

/// Not registered at all: templates cannot name it and copies leave it out.
class Hidden : public Component {
  PG_COMPONENT(Hidden)
};

}  // namespace pigmenta::fixtures
