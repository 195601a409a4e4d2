/*
 * Watches for the first object on the piece layer and activates the ball, then disables its own
 * collider until the helper is next enabled.
 */
#include "level/shells/PenetrationBallHelper.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "common/Constants.h"

namespace pigmenta {

void PenetrationBallHelper::SetColliderEnabled(bool enabled) {
  if (Collider2D* collider = GetComponent<Collider2D>()) collider->SetEnabled(enabled);
}

void PenetrationBallHelper::OnEnable() { SetColliderEnabled(true); }

void PenetrationBallHelper::OnTriggerEnter2D(const TriggerReport& report) {
  if (!report.otherObject || report.otherObject->Layer() != Constants::Layers::PolyPiece) return;
  PenetrationBall* ball = PBall.Get();
  if (!ball) return;
  ball->Activate();
  // Reached only once the ball was told; with no ball set the collider stays on.
  SetColliderEnabled(false);
}

}  // namespace pigmenta
