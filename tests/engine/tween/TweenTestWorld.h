#pragma once
// A World with a TweenSystem and one object to tween, stepped at a fixed frame time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace pigmenta::testing {

class TweenTestWorld : public ::testing::Test {
 protected:
  TweenTestWorld() : tweens(world.AddSystem(std::make_unique<TweenSystem>(world))) {
    object = world.CreateObject("Tweened");
  }

  /// Runs `frames` frames of `seconds` each.
  void Step(int frames, double seconds = 0.1) {
    for (int i = 0; i < frames; ++i) world.Frame(seconds);
  }

  World world;
  TweenSystem& tweens;
  GameObject* object = nullptr;
};

}  // namespace pigmenta::testing
