/*
 * Provides the world, templates and probe component that the pool tests share. The constructor
 * adds the systems and registers the templates; a test then calls MakeManager with its pool list
 * before it takes objects. PoolProbe records what its object looks like at each enable and counts
 * disables, and can hand the object back from inside either hook.
 */
#include "PoolTestWorld.h"

#include "engine/scene/GameObject.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta::test {
namespace {

std::string Document(const std::string& root) {
  return R"({"format": "pigmenta-template", "version": 1, "root": )" + root + "}";
}

}  // namespace

void PoolProbe::OnEnable() {
  enabledAt.push_back(GetTransform().Position());
  if (auto* body = GetComponent<Rigidbody2D>()) bodyVelocityAtEnable.push_back(body->Velocity);
  // Returning comes last because it disables the object within this hook; the position and
  // velocity are already recorded by then.
  if (ReturnOnEnable) ExtensionMethods::CustomDestroy(&GetGameObject());
}

void PoolProbe::OnDisable() {
  ++disables;
  if (ReturnOnDisable) ExtensionMethods::CustomDestroy(&GetGameObject());
}

PoolTestWorld::PoolTestWorld()
    : physics(world.AddSystem(std::make_unique<PhysicsSystem>())),
      tweens(world.AddSystem(std::make_unique<TweenSystem>(world))) {
  RegisterComponent<Rigidbody2D>();
  library = &world.Services().Add(std::make_unique<TemplateLibrary>());
  // Plain has no PoolObject, FxVariant builds on Fx, and Ball has a second body on its child.
  // Bouncer returns itself on every enable.
  const bool added =
      library->AddJsonText("Fx", Document(R"({"name": "Fx", "position": [1, 2, 0],
          "components": [{"type": "PoolObject"}, {"type": "PoolProbe"}]})")) &&
      library->AddJsonText("Plain", Document(R"({"name": "Plain", "components": [{"type": "PoolProbe"}]})")) &&
      library->AddJsonText("FxVariant", Document(R"({"template": "Fx", "name": "FxVariant"})")) &&
      library->AddJsonText("Ball", Document(R"({"name": "Ball",
          "components": [{"type": "PoolObject"}, {"type": "Rigidbody2D"}, {"type": "PoolProbe"}],
          "children": [{"name": "Inner", "components": [{"type": "Rigidbody2D"}]}]})")) &&
      library->AddJsonText("Bouncer", Document(R"({"name": "Bouncer",
          "components": [{"type": "PoolObject"}, {"type": "PoolProbe", "fields": {"ReturnOnEnable": true}}]})"));
  EXPECT_TRUE(added);
}

TheObjectPool* PoolTestWorld::MakeManager(std::vector<Pool> pools, std::vector<Ref<GameObject>> sceneObjects) {
  GameObject* object = world.CreateUnderConstruction("TheObjectPool");
  auto* manager = object->AddComponent<TheObjectPool>();
  manager->Pools = std::move(pools);
  manager->SceneObjects = std::move(sceneObjects);
  // The manager must have its pools and scene objects before construction finishes.
  world.FinishConstruction(*object);
  return manager;
}

void PoolTestWorld::Advance(double seconds) {
  // Steps are at most 0.1 s and the last is cut to fit: 0.25 s runs as 0.1, 0.1 and 0.05.
  const double until = world.Time().gameTime + seconds - 1e-9;
  while (world.Time().gameTime < until) world.Frame(std::min(0.1, until + 1e-9 - world.Time().gameTime));
}

GOPool* PoolTestWorld::PoolOf(std::string_view tag) {
  return TheObjectPool::Exist() ? TheObjectPool::I()->FindPool(tag) : nullptr;
}

}  // namespace pigmenta::test
