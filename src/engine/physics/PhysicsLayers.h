#pragma once
// Physics layers: every GameObject sits on one of 32 layers, and a layer collision table
// (PhysicsSystem::SetLayerCollision) says which pairs of layers meet. The game names four.

namespace pigmenta {

/// Number of physics layers; a layer is 0..kPhysicsLayerCount - 1.
inline constexpr int kPhysicsLayerCount = 32;

namespace PhysicsLayer {
inline constexpr int Default = 0;
/// The walls around a level.
inline constexpr int LevelBounds = 8;
/// The pieces of a breakable picture.
inline constexpr int PolyPiece = 9;
/// Damage areas; a piece breaks when a collider on this layer enters it.
inline constexpr int Damage = 10;
/// Solids every shell bounces off.
inline constexpr int BounceAll = 11;
}  // namespace PhysicsLayer

}  // namespace pigmenta
