/*
 * Awake records the starting scale and material; UpdatePath then sets length, rotation and scroll
 * speed from the pull. The recorded x and z scale stay fixed, so only the length changes.
 */
#include "level/catapult/CatapultPathLine.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "level/catapult/CatapultSnot.h"

namespace pigmenta {

void CatapultPathLine::Awake() {
  InitialScale = GetTransform().LocalScale();
  if (auto* renderer = GetComponent<Renderer>()) {
    Mat = renderer->GetMaterial();
  } else {
    LogError("{0} CatapultPathLine: the mesh renderer component was not found", GetGameObject().Name());
  }
}

void CatapultPathLine::UpdatePath(float Range, Vec3 CellPosition) {
  // With the default coefficients, a range of 0.5 gives length 2 and speed 0.2, so a longer line
  // scrolls faster.
  const float length = ScaleCoef * Range;
  GetTransform().SetLocalScale(Vec3(InitialScale.x, length, InitialScale.z));
  // About the backward axis: the opposite turn of the band's.
  GetTransform().SetLocalRotation(RotationZ(-CatapultPartAngle(Vec2(0.0f, 1.0f), CellPosition)));
  if (Mat) {
    Mat->SetFloat("_PathLength", length);
    Mat->SetFloat("_Speed", length * SpeedCoef);
  }
}

}  // namespace pigmenta
