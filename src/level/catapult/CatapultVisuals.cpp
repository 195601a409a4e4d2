/*
 * Maps the touch input's aim onto the positions, scales and rotations of the catapult's parts.
 * While the input reports a range above zero, Update copies the aim; otherwise it lets its own
 * copy decay. The copy then passes through UpdateShellCellPosition and on to
 * UpdateShootPointScale. Once a range of 0 has been drawn, Update returns early until the next
 * pull.
 */
#include "level/catapult/CatapultVisuals.h"

#include <algorithm>

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "services/SoundManager.h"

namespace pigmenta {

void CatapultVisuals::Start() {
  if (!TLComponent) LogError("{0} Level Catapult reference is not setted!", GetGameObject().Name());
  if (GameObject* point = ShootPoint.Get()) ShootPointInitialScale = point->GetTransform().LocalScale();
}

void CatapultVisuals::Update() {
  const TouchLaunch* input = TLComponent.Get();
  if (input && input->GetDirectionRange().Range > 0.0f) {
    DirectionRange = input->GetDirectionRange();
  } else if (DirectionRange.Range > 0.0f) {
    const float dt = static_cast<float>(GetWorld().Time().DeltaTime());
    // Only the range decays. The direction is kept, so the cell returns along the line it was
    // pulled on. At 10 per second a full pull takes 0.1 s, and the clamp makes the last step land
    // on exactly 0.
    DirectionRange.Range = std::max(0.0f, DirectionRange.Range - ReleasePerSecond * dt);
  } else {
    return;
  }
  UpdateShellCellPosition();
  // Comparing with the previous frame catches the upward crossing only: going from 0.10 to 0.20
  // plays the sound, holding at 0.20 does not.
  if (DirectionRange.Range > kDragSoundRange && PrevRange < kDragSoundRange) {
    if (SoundManager* sound = SoundManager::OfGame()) sound->PlaySound(SoundType::CATAPULT_DRAG);
  }
  PrevRange = DirectionRange.Range;
}

void CatapultVisuals::UpdateShellCellPosition() {
  const Vec2 offset2 = -DirectionRange.Direction * DirectionRange.Range * MaxDistance;
  const Vec3 offset(offset2, 0.0f);
  if (GameObject* cellObject = ShellCell.Get()) {
    Transform& cell = cellObject->GetTransform();
    cell.SetLocalPosition(offset);
    const Catapult* catapult = LevelCatapult.Get();
    if (GameObject* loaded = catapult ? catapult->GetLoadedShell() : nullptr) {
      Transform& shell = loaded->GetTransform();
      shell.SetPosition(cell.Position());
      if (catapult->LoadedShellUID == Constants::ShellUIDs::Fan) shell.SetRotation(cell.Rotation());
    }
  }
  UpdateShootPointScale(offset);
}

void CatapultVisuals::UpdateShootPointScale(Vec3 offset) {
  const float range = DirectionRange.Range;
  const Quat turn = RotationZ(CatapultPartAngle(Vec2(0.0f, -1.0f), offset));
  if (GameObject* point = ShootPoint.Get()) {
    // Scaling starts from the stored initial scale so that frames do not compound. With MinScale
    // 0.5, range 0.3 gives 0.7, and ranges from 0.5 up stay at 0.5.
    point->GetTransform().SetLocalScale(ShootPointInitialScale * std::max(MinScale, 1.0f - range));
    point->GetTransform().SetLocalRotation(turn);
  }
  if (GameObject* cell = ShellCell.Get()) cell->GetTransform().SetLocalRotation(turn);
  if (CatapultSnot* band = CSnot.Get()) band->UpdateSnot(range, offset, MaxDistance * 0.5f);
  if (CatapultPathLine* line = CPath.Get()) line->UpdatePath(range, offset);
}

}  // namespace pigmenta
