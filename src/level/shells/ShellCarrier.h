#pragma once
// ShellCarrier: what the fan and the rockets carriers share. Loaded on the catapult, a
// carrier takes shells from the pool and holds them under itself; launched, it sends them
// off and stays where it was, invisible to the physics of flight (no velocity, no lifetime),
// so the catapult keeps counting it among the shells in flight until its last carried shell
// has ended; then it returns itself to its pool, which raises its own destroy event.
//
// Ending the carrier early (swapped off the catapult, or cleared with the level) returns
// every carried shell still active: "active" is the carried shell's own flag, so shells
// hidden under a carrier that is itself going away are returned too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KeyedConnections.h"
#include "level/shells/Shell.h"

namespace pigmenta {

class ShellCarrier : public Shell {
  PG_COMPONENT(ShellCarrier)

 public:
  /// Pool tags of the carried shells, used in turn; set in the template.
  std::vector<std::string> ShellTags;
  /// Carried shells not yet ended.
  int32_t ActiveShells = 0;
  /// The carried shells, in launch order.
  std::vector<Ref<Shell>> CurrentShells;

  void OnEndPlay() override;

 protected:
  /// Whether a shell taken from the pool is one this carrier can carry.
  virtual bool Accepts(const Shell&) const { return true; }
  /// Takes a shell of `ShellTags[index mod count]` from the pool at `at`'s place and holds it
  /// under `at`; nullptr when the tag list is empty or the pool gives nothing it Accepts
  /// (which goes straight back).
  Shell* Carry(size_t index, Transform& at);
  /// Launches a carried shell and hands it back to the pool manager's branch of the scene,
  /// so it no longer follows the catapult.
  void LaunchCarried(Shell& shell, Vec2 Direction, float SpeedPercent);
  /// Returns the carried shells still active and forgets them all.
  void ReleaseCarried();
  /// Returns the carrier itself when nothing it carries is still in play.
  void ReturnWhenEmpty();

 private:
  void OnCarriedShellDestroy(Shell* SComp);

  KeyedConnections carriedConnections_;
};

PG_REFLECT(ShellCarrier, PG_BASE(Shell), PG_FIELD(ShellTags), PG_FIELD(ActiveShells), PG_FIELD(CurrentShells))

}  // namespace pigmenta
