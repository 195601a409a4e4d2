#include "level/damage/GamePhysicsLayers.h"

#include <array>

#include "common/Constants.h"
#include "engine/physics/PhysicsSystem.h"

namespace pigmenta {

void ApplyGamePhysicsLayers(PhysicsSystem& physics) {
  using namespace Constants::Layers;
  struct Pair {
    int a;
    int b;
  };
  static constexpr std::array<Pair, 9> kApart = {{
      {PolyPiece, PolyPiece},
      {PolyPiece, LevelBounds},
      {PolyPiece, BounceAll},
      {Damage, Damage},
      {Damage, LevelBounds},
      {Damage, BounceAll},
      {LevelBounds, LevelBounds},
      {LevelBounds, BounceAll},
      {BounceAll, BounceAll},
  }};
  for (const Pair& pair : kApart) physics.SetLayerCollision(pair.a, pair.b, false);
  physics.SetLayerCollision(PolyPiece, Damage, true);
  // Shells fly on the default layer: the loaded shell sits where the launched one leaves, and
  // a fan of shells leaves on one line, so shells never knock each other.
  physics.SetLayerCollision(PhysicsLayer::Default, PhysicsLayer::Default, false);
}

}  // namespace pigmenta
