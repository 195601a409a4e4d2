/*
 * Checks that systems are told of a layer change only when the layer really changes, by comparing
 * all recorded calls with an exact list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace pigmenta {
namespace {

class LayerListener final : public EngineSystem {
 public:
  void OnLayerChanged(GameObject& object) override { seen.push_back({object.Name(), object.Layer()}); }
  std::vector<std::pair<std::string, int>> seen;
};

TEST(LayerHook, SystemsHearEachRealLayerChangeOnce) {
  World world;
  // The world owns the listener, so the reference is good while the world lives.
  auto& listener = world.AddSystem(std::make_unique<LayerListener>());
  GameObject* object = world.CreateObject("piece");
  GameObject* hidden = world.CreateObject("hidden", nullptr, false);
  object->SetLayer(9);
  object->SetLayer(9);  // unchanged: no news
  hidden->SetLayer(10);  // inactive objects change layers too
  {
    LogCapture capture;
    // Layers end at 31, so 32 is refused with a log line: the object keeps layer 9 and no system
    // is told.
    object->SetLayer(32);
    EXPECT_TRUE(capture.Contains("piece layer 32 is outside 0..31"));
  }
  const std::vector<std::pair<std::string, int>> expected{{"piece", 9}, {"hidden", 10}};
  EXPECT_EQ(listener.seen, expected);
  EXPECT_EQ(object->Layer(), 9);
}

}  // namespace
}  // namespace pigmenta
