/*
 * Counts breaks up to a share of the child count, then a single routine waits, repairs the pieces
 * below and clears the count.
 */
#include "app/sandbox/SandboxPicture.h"

#include <vector>

#include "app/sandbox/SandboxPiece.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void SandboxPicture::OnPieceBroken() {
  ++broken_;
  ++brokenTotal_;
  const int pieces = GetTransform().ChildCount();
  // At 0.8 with ten pieces the eighth break starts the restore; restoring_ keeps breaks during the
  // pause from starting another.
  if (!restoring_ && static_cast<float>(broken_) >= RestoreAt * static_cast<float>(pieces)) {
    restoring_ = true;
    StartRoutine(Restore());
  }
}

Routine SandboxPicture::Restore() {
  co_await Seconds(RestorePause);
  std::vector<SandboxPiece*> pieces;
  GetGameObject().GetComponentsInChildren(pieces);
  for (SandboxPiece* piece : pieces) piece->MakeWhole();
  broken_ = 0;
  restoring_ = false;
}

}  // namespace pigmenta
