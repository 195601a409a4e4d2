#pragma once
// The game's sections of the state dump: the player profile ("user"), the panel stack
// ("panels"), the latest sounds with their game times ("sounds", oldest first), read from
// the game root when there is one, and the world's digest ("state_hash", with its parts in
// "state_hash_parts"; see StateHash.h).

namespace pigmenta {

class StateDump;
class World;

/// Sets the "user", "panels", "sounds", "state_hash" and "state_hash_parts" sections of `dump`.
void AddGameDumpSections(StateDump& dump, const World& world);

}  // namespace pigmenta
