#pragma once
// SandboxPiece: one triangle of the "physics" sandbox picture, a static trigger without a
// body as the game's pieces are. A collider on the damage layer entering it breaks it: its
// collider goes off and its renderer with it, and its SandboxPicture hears of it.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Collider2D;
class Renderer;
class SandboxPicture;
struct TriggerReport;

class SandboxPiece final : public Component {
  PG_COMPONENT(SandboxPiece)

 public:
  Ref<SandboxPicture> Picture;
  Ref<Collider2D> Collider;
  Ref<Renderer> Look;

  void OnTriggerEnter2D(const TriggerReport& report) override;
  /// Switches the collider and the renderer on again (a restored picture).
  void MakeWhole();
};

}  // namespace pigmenta
