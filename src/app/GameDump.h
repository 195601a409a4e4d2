#pragma once
// The game's sections of the state dump: the player profile ("user") and the panel stack
// ("panels"), read from the game root when there is one.

namespace pigmenta {

class StateDump;

/// Sets the "user" and "panels" sections of `dump`.
void AddGameDumpSections(StateDump& dump);

}  // namespace pigmenta
