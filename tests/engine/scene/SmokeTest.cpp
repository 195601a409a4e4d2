/*
 * Checks that a newly created object is active right away.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

TEST(Smoke, WorldCreatesObject) {
  pigmenta::World world;
  auto* object = world.CreateObject("a");
  EXPECT_TRUE(object->ActiveInHierarchy());
}
