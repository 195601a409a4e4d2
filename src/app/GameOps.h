#pragma once
// Script ops that read the game's own state (the level controller).

namespace pigmenta {

class ScriptRunner;

/// Registers "wait_state": waits until the level controller is in the named state.
void RegisterGameOps(ScriptRunner& script);

}  // namespace pigmenta
