#pragma once
// The game's physics layer table: which of the game's layers meet. Everything else meets
// everything, as a fresh table does; shells fly on the default layer and so meet all four.
//
//   PolyPiece (pieces, bonuses)  meets Damage and the shells; never another piece, and
//                                never the bounds (both are static: nothing to report)
//   Damage    (damage areas)     meets pieces, bonuses, charges and the shells' world;
//                                never another damage area, never the bounds or the
//                                bounce solids (a continuous area flying with its shell
//                                must not report portals, glue and walls a second time)
//   LevelBounds (walls, bars, glue, portals) and BounceAll (solids every shell bounces
//                                off) meet the shells, not each other

namespace pigmenta {

class PhysicsSystem;

/// Writes the game's layer pairs into `physics`' table (takes effect at its next step).
/// Call once at start-up, before a level is built; calling again changes nothing.
void ApplyGamePhysicsLayers(PhysicsSystem& physics);

}  // namespace pigmenta
