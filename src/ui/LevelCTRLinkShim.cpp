// The level controller's operations that the display and the panels call. Until the
// controller's own source joins the game these weak definitions keep the game linkable;
// each says that nothing happened. The controller's definitions replace them as they are
// linked in (delete this file then).
#include "engine/core/Log.h"
#include "level/LevelCTR.h"

namespace pigmenta {
namespace {
void NotBuilt(const char* operation) { LogWarning("LevelCTR::{0}: the level controller is not built yet", operation); }
}  // namespace

[[gnu::weak]] void LevelCTR::SetShow(bool) { NotBuilt("SetShow"); }
[[gnu::weak]] void LevelCTR::StartLevel(bool) { NotBuilt("StartLevel"); }
[[gnu::weak]] void LevelCTR::StartNextLevel() { NotBuilt("StartNextLevel"); }
[[gnu::weak]] void LevelCTR::RetryLevel() { NotBuilt("RetryLevel"); }
[[gnu::weak]] void LevelCTR::SetNextLevel() { NotBuilt("SetNextLevel"); }
[[gnu::weak]] void LevelCTR::LeaveLevel() { NotBuilt("LeaveLevel"); }
[[gnu::weak]] void LevelCTR::OnContinueWithExtraShells(const std::vector<std::string>&) {
  NotBuilt("OnContinueWithExtraShells");
}
[[gnu::weak]] void LevelCTR::AddShellToCatapult(const std::string&, int32_t) { NotBuilt("AddShellToCatapult"); }

}  // namespace pigmenta
