// "catapult": the catapult at the bottom of a walled field, loaded with a few shells of every
// kind, under the game's perspective camera. Press anywhere, pull back and let go to shoot:
// the cell follows the pull, the band stretches, the aim line shows the way, and the shell
// flies with its trail until its lifetime ends or it leaves through the bottom.
//
// Everything comes from the game's own templates ("Catapult", "LevelBounds", the shells)
// through the object pool, as the level scene uses them.
#include <vector>

#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/SandboxScenes.h"
#include "common/Constants.h"
#include "config/SharedTypes.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/CatapultVisuals.h"
#include "level/catapult/SetCatapultColor.h"
#include "level/shells/Bomb.h"
#include "level/shells/ShellDestroyTrigger.h"
#include "level/shells/Shuriken.h"
#include "level/shells/SteelBall.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

constexpr Vec3 kCatapultPosition{0.0f, -4.2f, 0.0f};

void AddShellPools(World& world) {
  GameObject* object = world.CreateUnderConstruction("TheObjectPool");
  auto* manager = object->AddComponent<TheObjectPool>();
  for (std::string_view uid : Constants::ShellUIDs::All) {
    manager->Pools.push_back({std::string(uid), std::string(uid), 2, Pool::ResizePolicy::GROW});
  }
  world.FinishConstruction(*object);
}

}  // namespace

bool BuildCatapultScene(World& world) {
  if (!SandboxReady(world)) return false;
  auto* physics = world.GetSystem<PhysicsSystem>();
  auto* library = world.Services().Get<TemplateLibrary>();
  if (!physics || !library) {
    LogError("the catapult sandbox scene needs a physics system and the template library");
    return false;
  }
  // Shells pass through each other (a fan's shells leave one after another on one line).
  physics->SetLayerCollision(PhysicsLayer::Default, PhysicsLayer::Default, false);
  AddSandboxCamera(world, {0.12f, 0.11f, 0.20f, 1.0f});
  AddShellPools(world);
  if (!library->Instantiate("LevelBounds", world)) return false;
  GameObject* catapultObject = library->Instantiate("Catapult", world, nullptr, kCatapultPosition);
  Catapult* catapult = catapultObject ? catapultObject->GetComponent<Catapult>() : nullptr;
  if (!catapult) {
    LogError("the Catapult template has no Catapult component");
    return false;
  }
  std::vector<StrInt> queue;
  for (std::string_view uid : {Constants::ShellUIDs::Bomb, Constants::ShellUIDs::SteelBall,
                               Constants::ShellUIDs::Shuriken, Constants::ShellUIDs::PenetrationBall}) {
    queue.push_back({std::string(uid), 3});
  }
  catapult->SetShells(queue);
  catapult->Show();
  return true;
}

}  // namespace pigmenta
