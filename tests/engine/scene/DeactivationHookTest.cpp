/*
 * Checks the order in which deactivation is announced. A system and the components write into one
 * shared journal, so its sequence shows that the system hears of the whole subtree before the
 * first OnDisable runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace pigmenta {
namespace {

using Journal = std::vector<std::string>;

class Listener : public EngineSystem {
 public:
  // Keeps a reference, so the journal must outlive the world that owns this system.
  explicit Listener(Journal& journal) : journal_(journal) {}
  void OnObjectDeactivated(GameObject& object) override { journal_.push_back("system " + object.Name()); }

 private:
  Journal& journal_;
};

class Recorder : public Component {
  PG_COMPONENT(Recorder)
 public:
  void OnDisable() override { journal->push_back("disable " + GetGameObject().Name()); }
  // Has to be set before the object can be disabled, since OnDisable uses it unchecked.
  Journal* journal = nullptr;
};

TEST(DeactivationHook, SystemsHearOfEveryObjectLeavingBeforeAnyDisableHook) {
  // Declared before the world, so it is destroyed after it.
  Journal journal;
  World world;
  world.AddSystem(std::make_unique<Listener>(journal));
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", &root->GetTransform());
  GameObject* asleep = world.CreateObject("Asleep", &root->GetTransform(), false);
  for (GameObject* object : {root, child, asleep}) object->AddComponent<Recorder>()->journal = &journal;

  root->SetActive(false);
  // The object that was already inactive does not leave again.
  EXPECT_EQ(journal, (Journal{"system Root", "system Child", "disable Root", "disable Child"}));

  journal.clear();
  root->SetActive(true);
  world.DestroyImmediate(root);  // destruction is told through OnObjectDeleting instead
  EXPECT_EQ(journal, (Journal{"disable Root", "disable Child"}));
}

}  // namespace
}  // namespace pigmenta
