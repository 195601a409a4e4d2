/*
 * Breaks on a damage trigger by disabling its collider and renderer and telling the picture, which
 * later calls MakeWhole to undo both.
 */
#include "app/sandbox/SandboxPiece.h"

#include "app/sandbox/SandboxPicture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void SandboxPiece::OnTriggerEnter2D(const TriggerReport& report) {
  if (report.otherObject->Layer() != PhysicsLayer::Damage) return;
  Collider2D* collider = Collider.Get();
  // Reports queued in the same step still arrive after the first one broke the piece.
  if (!collider || !collider->Enabled()) return;
  // Goes off before the picture is told, since the check above reads this flag: a second report
  // from the same step returns there and the piece is counted once.
  collider->SetEnabled(false);
  if (Renderer* look = Look.Get()) look->SetEnabled(false);
  if (SandboxPicture* picture = Picture.Get()) picture->OnPieceBroken();
}

void SandboxPiece::MakeWhole() {
  if (Collider2D* collider = Collider.Get()) collider->SetEnabled(true);
  if (Renderer* look = Look.Get()) look->SetEnabled(true);
}

}  // namespace pigmenta
