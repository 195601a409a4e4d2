// The service registry follows scene objects it borrows: a manager that is deleted reads as
// absent instead of a dangling pointer, and leaving does not unregister its replacement.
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

TEST(ServiceRegistryTest, RemoveIfLeavesAReplacementInPlace) {
  PlainService first;
  PlainService second;
  ServiceRegistry services;
  services.AddBorrowed(first);
  services.AddBorrowed(second);
  services.RemoveIf(&first);
  EXPECT_EQ(services.Get<PlainService>(), &second);
  services.RemoveIf(&second);
  EXPECT_EQ(services.Get<PlainService>(), nullptr);
}

}  // namespace
}  // namespace pigmenta
