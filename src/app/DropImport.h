#pragma once
// A file dropped onto the window: the game imports it as one of the player's own pictures
// (UIManager::ShowImportPanel), once the game scene is up. Before that (the boot screen, the
// terms) and in sandbox scenes there is no gallery to put it in, and the drop is declined
// with a line saying so. The script op "drop" takes the same path.

#include <string>

namespace pigmenta {

class ScriptRunner;

/// True when the import began.
bool ImportDroppedFile(const std::string& path);

/// Registers {"op":"drop","file":F}: the file dropped onto the window.
void RegisterDropOp(ScriptRunner& script);

}  // namespace pigmenta
