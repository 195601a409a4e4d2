#pragma once
// The game's sections of the state dump: the player profile ("user"), the panel stack
// ("panels") and the latest sounds with their game times ("sounds", oldest first), read from
// the game root when there is one.

namespace pigmenta {

class StateDump;

/// Sets the "user", "panels" and "sounds" sections of `dump`.
void AddGameDumpSections(StateDump& dump);

}  // namespace pigmenta
