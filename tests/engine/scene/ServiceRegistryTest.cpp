// The service registry follows scene objects it borrows: a manager that is deleted reads as
// absent instead of a dangling pointer; a resolver answers what its owner holds now.
#include "engine/scene/ServiceRegistry.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace pigmenta {
namespace {

class Manager : public Component {
  PG_COMPONENT(Manager)
};

struct PlainService {
  int value = 0;
};

TEST(ServiceRegistryTest, BorrowedSceneObjectReadsAbsentOnceDeleted) {
  World world;
  GameObject* object = world.CreateObject("Manager");
  Manager* manager = object->AddComponent<Manager>();
  world.Services().AddBorrowed(*manager);
  EXPECT_EQ(world.Services().Get<Manager>(), manager);
  world.DestroyImmediate(object);
  EXPECT_EQ(world.Services().Get<Manager>(), nullptr);
}

TEST(ServiceRegistryTest, AResolverAnswersWhatItsOwnerHoldsAtEachLookup) {
  PlainService first;
  PlainService second;
  PlainService* held = nullptr;
  ServiceRegistry services;
  services.AddResolver<PlainService>([&held] { return held; });
  EXPECT_EQ(services.Get<PlainService>(), nullptr) << "registered before it is wired";
  held = &first;
  EXPECT_EQ(services.Get<PlainService>(), &first);
  held = &second;
  EXPECT_EQ(services.Get<PlainService>(), &second);
  services.Remove<PlainService>();
  EXPECT_EQ(services.Get<PlainService>(), nullptr);
}

}  // namespace
}  // namespace pigmenta
