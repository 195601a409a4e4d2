#pragma once
// SandboxPicture: the picture of the "physics" sandbox, on the parent of its pieces. It
// counts the pieces damage areas break and, once most of them are gone, makes the picture
// whole again after a pause so the scene goes on forever.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SandboxPicture final : public Component {
  PG_COMPONENT(SandboxPicture)

 public:
  /// Share of the pieces (0..1) broken before the picture is restored.
  float RestoreAt = 0.8f;
  /// Seconds (game time) between reaching RestoreAt and the restore.
  float RestorePause = 1.0f;

  /// Called by a SandboxPiece below this object when it breaks.
  void OnPieceBroken();
  /// Pieces broken since the scene started (restores do not take it back).
  int BrokenTotal() const { return brokenTotal_; }
  /// Pieces broken right now.
  int Broken() const { return broken_; }

 private:
  Routine Restore();

  int broken_ = 0;
  int brokenTotal_ = 0;
  bool restoring_ = false;
};

}  // namespace pigmenta
