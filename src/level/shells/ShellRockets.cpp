#include "level/shells/ShellRockets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/Level.h"
#include "level/shells/Rocket.h"

namespace pigmenta {

void ShellRockets::OnCharge() {
  ReleaseCarried();
  // The level controller answers for the level on screen; without one there are no paths,
  // so no rockets.
  const Level* level = GetWorld().Services().Get<Level>();
  if (!level) return;
  const std::vector<std::deque<Vec3>> paths = level->GetUbrokenPiecePositions(kPathCellSize);
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].empty()) continue;
    if (auto* rocket = static_cast<Rocket*>(Carry(i, GetTransform()))) rocket->SetPath(paths[i]);
  }
}

bool ShellRockets::Accepts(const Shell& shell) const { return dynamic_cast<const Rocket*>(&shell) != nullptr; }

void ShellRockets::Launch(Vec2 Direction, float SpeedPercent) {
  const std::vector<Ref<Shell>> rockets = CurrentShells;
  for (const Ref<Shell>& ref : rockets) {
    if (Shell* rocket = ref.Get()) LaunchCarried(*rocket, Direction, SpeedPercent);
  }
  ReturnWhenEmpty();
}

}  // namespace pigmenta
