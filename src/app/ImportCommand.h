#pragma once
// `pigmenta --import FILE [--name NAME]`: bakes a player's picture into a level of the gallery's
// "My pictures" in the data folder, prints what happened, and quits without opening the game.

#include "app/AppOptions.h"

namespace pigmenta {

/// 0 when the picture was imported; kExitImportRefused when the picture or the name was
/// refused (the message says why, and the data folder is as it was); 1 when the data folder
/// cannot be used (another running game holds it, say).
int RunImportCommand(const AppOptions& options);

inline constexpr int kExitImportRefused = 6;

}  // namespace pigmenta
