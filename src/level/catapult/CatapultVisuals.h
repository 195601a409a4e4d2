#pragma once
// CatapultVisuals: draws the pull. Every frame it copies the touch input's aim, moves the
// shell cell back against the aim (the loaded shell follows it), shrinks and turns the shoot
// point, and updates the band and the aim line. After a release the range falls back at
// `ReleasePerSecond` per second, so the cell springs back to the centre.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/CatapultPathLine.h"
#include "level/catapult/CatapultSnot.h"
#include "level/catapult/TouchLaunch.h"

namespace pigmenta {

class CatapultVisuals final : public Component {
  PG_COMPONENT(CatapultVisuals)

 public:
  /// Range at which the drag sound plays as the pull grows past it.
  static constexpr float kDragSoundRange = 0.15f;

  Ref<TouchLaunch> TLComponent;
  TouchLaunch::Data DirectionRange;
  float ReleasePerSecond = 10.0f;
  Ref<Catapult> LevelCatapult;
  Ref<GameObject> ShootPoint;
  Vec3 ShootPointInitialScale{1.0f};
  Ref<GameObject> ShellCell;
  Ref<CatapultSnot> CSnot;
  Ref<CatapultPathLine> CPath;
  float MaxDistance = 1.0f;  // cell offset at full range, world units
  float MinScale = 0.5f;     // smallest shoot-point scale factor
  float PrevRange = 0.0f;

  void Start() override;
  void Update() override;

  /// Places the cell (and the loaded shell) for the current aim and updates the other parts.
  void UpdateShellCellPosition();

 private:
  void UpdateShootPointScale(Vec3 offset);
};

PG_REFLECT(CatapultVisuals, PG_FIELD(TLComponent), PG_FIELD(ReleasePerSecond), PG_FIELD(LevelCatapult),
           PG_FIELD(ShootPoint), PG_FIELD(ShellCell), PG_FIELD(CSnot), PG_FIELD(CPath), PG_FIELD(MaxDistance),
           PG_FIELD(MinScale))

}  // namespace pigmenta
