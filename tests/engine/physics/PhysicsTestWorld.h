#pragma once
// A World with a PhysicsSystem, and helpers to build the objects physics tests need.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta::test {

/// Remembers every report its object receives, in order.
class ReportRecorder final : public Component {
  PG_COMPONENT(ReportRecorder)
 public:
  struct Entry {
    bool trigger = false;
    std::string other;  // the other collider's object name
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    ContactPoints2D contact;
    Vec2 relativeVelocity{0.0f};
  };
  std::vector<Entry> entries;

  void OnTriggerEnter2D(const TriggerReport& r) override {
    entries.push_back({true, r.otherObject->Name(), r.collider, r.otherCollider, r.contact, {}});
  }
  void OnCollisionEnter2D(const CollisionReport& r) override {
    entries.push_back({false, r.otherObject->Name(), r.collider, r.otherCollider, r.contact, r.relativeVelocity});
  }
  int Triggers() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.trigger; }));
  }
  int Collisions() const { return static_cast<int>(entries.size()) - Triggers(); }
  int From(const std::string& name) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.other == name; }));
  }
};

class PhysicsTestWorld {
 public:
  PhysicsTestWorld() : physics(world.AddSystem(std::make_unique<PhysicsSystem>())) {}

  /// Runs frames of exactly one physics step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(GameTime::kFixedDeltaTime);
  }

  GameObject* Object(const std::string& name, Vec2 position, int layer = 0, Transform* parent = nullptr) {
    GameObject* object = world.CreateObject(name, parent);
    object->GetTransform().SetPosition(Vec3(position, 0.0f));
    object->SetLayer(layer);
    return object;
  }

  /// A static triangle trigger (a picture piece) with its corners around `position`.
  PolygonCollider2D* Piece(const std::string& name, Vec2 position, float size = 0.25f) {
    GameObject* object = Object(name, position, PhysicsLayer::PolyPiece);
    auto* collider = object->AddComponent<PolygonCollider2D>();
    collider->IsTrigger = true;
    collider->SetPoints({{0, 0}, {size, 0}, {0, size}});
    return collider;
  }

  /// A dynamic circle trigger without gravity (a damage area).
  CircleCollider2D* DamageArea(const std::string& name, Vec2 position, float radius = 1.0f) {
    GameObject* object = Object(name, position, PhysicsLayer::Damage);
    auto* body = object->AddComponent<Rigidbody2D>();
    body->GravityScale = 0.0f;
    auto* collider = object->AddComponent<CircleCollider2D>();
    collider->IsTrigger = true;
    collider->Radius = radius;
    return collider;
  }

  /// A circle trigger without a body (a damage area as the pool hands it out).
  CircleCollider2D* BodilessArea(const std::string& name, Vec2 position, float radius = 1.0f) {
    auto* collider = Object(name, position, PhysicsLayer::Damage)->AddComponent<CircleCollider2D>();
    collider->IsTrigger = true;
    collider->Radius = radius;
    return collider;
  }

  /// The pool's hand-out: deactivated, placed, activated where it now is.
  static void HandOut(GameObject& object, Vec2 position) {
    object.SetActive(false);
    object.GetTransform().SetPosition(Vec3(position, 0.0f));
    object.SetActive(true);
  }

  /// A static solid box (a wall or the ground).
  BoxCollider2D* Wall(const std::string& name, Vec2 position, Vec2 size, int layer = PhysicsLayer::LevelBounds) {
    GameObject* object = Object(name, position, layer);
    auto* collider = object->AddComponent<BoxCollider2D>();
    collider->Size = size;
    return collider;
  }

  /// A dynamic solid ball.
  Rigidbody2D* Ball(const std::string& name, Vec2 position, float radius = 0.25f, int layer = 0) {
    GameObject* object = Object(name, position, layer);
    auto* body = object->AddComponent<Rigidbody2D>();
    object->AddComponent<CircleCollider2D>()->Radius = radius;
    return body;
  }

  static ReportRecorder* Record(Component* component) {
    return component->GetGameObject().AddComponent<ReportRecorder>();
  }

  World world;
  PhysicsSystem& physics;
};

}  // namespace pigmenta::test
