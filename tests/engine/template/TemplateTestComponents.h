#pragma once
// Components the template tests build: a probe that records what its hooks saw, a
// picture piece with a few value fields, one registered without reflection and one not
// registered at all; and the two helpers every instantiation test reads with.

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"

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

/// A part a scene must wire (Part) beside one it may leave empty (Spare).
class Wired : public Component {
  PG_COMPONENT(Wired)
 public:
  Ref<Piece> Part;
  Ref<GameObject> Spare;
};
PG_REFLECT(Wired, PG_REQUIRED(Part), PG_FIELD(Spare))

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

/// A template document around `root` (a node's JSON).
inline std::shared_ptr<const Template> Parse(const char* name, const std::string& root) {
  return Template::FromJsonText(name, R"({"format": "pigmenta-template", "version": 1, "root": )" + root + "}");
}

/// The object at `path` ("A/B") below `object`, or nullptr.
inline GameObject* Child(GameObject* object, const char* path) {
  Transform* found = object->GetTransform().Find(path);
  return found ? &found->GetGameObject() : nullptr;
}

}  // namespace pigmenta::fixtures
