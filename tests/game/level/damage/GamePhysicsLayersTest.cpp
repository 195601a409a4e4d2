// The game's layer table: the pairs that must never meet, the pairs a hit needs, and the
// shells' default layer meeting everything.

#include <gtest/gtest.h>

#include "common/Constants.h"
#include "engine/physics/PhysicsSystem.h"
#include "level/damage/GamePhysicsLayers.h"

namespace pigmenta {
namespace {

TEST(GamePhysicsLayersTest, TableHoldsTheGamesPairs) {
  using namespace Constants::Layers;
  PhysicsSystem physics;
  ApplyGamePhysicsLayers(physics);
  ApplyGamePhysicsLayers(physics);  // idempotent
  struct Case {
    int a;
    int b;
    bool meet;
  };
  const Case cases[] = {
      {PolyPiece, PolyPiece, false}, {Damage, Damage, false},     {PolyPiece, Damage, true},
      {Damage, LevelBounds, false},  {Damage, BounceAll, false},  {PolyPiece, LevelBounds, false},
      {0, PolyPiece, true},          {0, Damage, true},           {0, LevelBounds, true},
      {0, BounceAll, true},          {0, 0, false},  // shells never knock each other
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
    EXPECT_EQ(physics.GetLayerCollision(c.a, c.b), c.meet);
    EXPECT_EQ(physics.GetLayerCollision(c.b, c.a), c.meet);
  }
}

}  // namespace
}  // namespace pigmenta
