/*
 * Switches a picture's pieces on as a circle grows from a random origin, using complete_ to choose
 * between growing and waiting. Once nothing is left to switch on, Update counts the pause down and
 * Restart hides the pieces and picks a new origin.
 */
#include "app/sandbox/PieceBreaker.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void PieceBreaker::Start() { Restart(); }

void PieceBreaker::Restart() {
  Random& random = GetWorld().Rng();
  origin_ = {random.Range(-Extent.x, Extent.x), random.Range(-Extent.y, Extent.y)};
  radius_ = 0.0f;
  complete_ = false;
  for (const Ref<MeshRenderer>& piece : Pieces) {
    if (MeshRenderer* renderer = piece.Get()) renderer->SetEnabled(false);
  }
}

void PieceBreaker::Update() {
  const auto dt = static_cast<float>(GetWorld().Time().DeltaTime());
  if (complete_) {
    pauseLeft_ -= dt;
    if (pauseLeft_ <= 0.0f) Restart();
    return;
  }
  radius_ += SpreadSpeed * dt;
  bool allBroken = true;
  for (const Ref<MeshRenderer>& piece : Pieces) {
    MeshRenderer* renderer = piece.Get();
    // A missing piece counts as broken, so it can't hold up completion.
    if (!renderer || renderer->Enabled()) continue;
    const Vec3 p = renderer->GetTransform().LocalPosition();
    if (glm::distance(Vec2(p), origin_) <= radius_) renderer->SetEnabled(true);
    else allBroken = false;
  }
  if (allBroken) {
    complete_ = true;
    pauseLeft_ = Pause;
  }
}

}  // namespace pigmenta
