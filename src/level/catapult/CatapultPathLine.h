#pragma once
// CatapultPathLine: the aim line. It grows with the pull (`ScaleCoef` world units per unit of
// range along its local y) and points away from the pulled cell, the way the shell will fly;
// its material gets "_PathLength" and the scroll "_Speed".
#include <memory>
#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class Material;

class CatapultPathLine final : public Component {
  PG_COMPONENT(CatapultPathLine)

 public:
  float ScaleCoef = 4.0f;   // length per unit of range
  float SpeedCoef = 0.1f;   // scroll speed per unit of length
  Vec3 InitialScale{1.0f};  // taken before the first frame
  /// Its renderer's own material; without a renderer an error line is logged.
  std::shared_ptr<Material> Mat;

  void Awake() override;
  /// Follows the pull: `Range` 0..1 and the cell's local offset `CellPosition`.
  void UpdatePath(float Range, Vec3 CellPosition);
};

PG_REFLECT(CatapultPathLine, PG_FIELD(ScaleCoef), PG_FIELD(SpeedCoef), PG_FIELD(InitialScale))

}  // namespace pigmenta
