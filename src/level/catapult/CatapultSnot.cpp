/*
 * Stretches and turns the band from the pull, using the scale and material recorded in Awake. It
 * also defines the signed angle helper that the aim line shares.
 */
#include "level/catapult/CatapultSnot.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

float CatapultPartAngle(Vec2 from, Vec3 offset) {
  const float angle = AngleDegrees(from, Vec2(offset));
  return offset.x < 0.0f ? -angle : angle;
}

void CatapultSnot::Awake() {
  InitialScale = GetTransform().LocalScale();
  if (auto* renderer = GetComponent<Renderer>()) Mat = renderer->GetMaterial();
}

void CatapultSnot::UpdateSnot(float Range, Vec3 CellPosition, float ScaleCoef) {
  GetTransform().SetLocalScale(Vec3(InitialScale.x, Range * ScaleCoef, InitialScale.z));
  if (Mat) {
    const float scaleX = GetTransform().LocalScale().x;
    // Shrinks with the pull down to a floor: range 0.2 gives 0.8, and 0.5 or more gives 0.5.
    Mat->SetFloat("_TopSize", std::clamp(1.0f - Range, 0.5f, 1.0f));
    // A zero x scale yields 0 instead of a division by zero.
    Mat->SetFloat("_Coef", scaleX != 0.0f ? SnotCoef * Range / scaleX : 0.0f);
  }
  GetTransform().SetLocalRotation(RotationZ(CatapultPartAngle(Vec2(0.0f, -1.0f), CellPosition)));
}

}  // namespace pigmenta
