#pragma once
// CatapultSnot: the elastic band between the catapult's shoot point and its shell cell. It
// stretches along its local y (pivot at the shoot point) with the pull and turns towards the
// cell; its material gets "_TopSize" (thinner as it stretches) and "_Coef".
#include <memory>
#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;

class CatapultSnot final : public Component {
  PG_COMPONENT(CatapultSnot)

 public:
  /// Its renderer's own material, taken before the first frame (none: only the shape changes).
  std::shared_ptr<Material> Mat;
  /// Local scale before the first frame.
  Vec3 InitialScale{1.0f};
  float SnotCoef = 0.5f;

  void Awake() override;
  /// Stretches to `Range` x `ScaleCoef` along y and turns towards `CellPosition` (the cell's
  /// local offset from the shoot point).
  void UpdateSnot(float Range, Vec3 CellPosition, float ScaleCoef);
};

PG_REFLECT(CatapultSnot, PG_FIELD(InitialScale), PG_FIELD(SnotCoef))

/// The angle in degrees from `from` to `offset` (unsigned), negative when the offset's x is
/// below 0: how the catapult's parts turn to follow the pull.
float CatapultPartAngle(Vec2 from, Vec3 offset);

}  // namespace pigmenta
