#include "app/sandbox/DamageAreaPool.h"

#include "app/sandbox/SandboxDamage.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

bool DamageAreaPool::HandOut(Vec2 position, float radius) {
  // Oldest first: the area handed out longest ago is the likeliest to be idle.
  for (size_t tried = 0; tried < Areas.size(); ++tried) {
    SandboxDamage* area = Areas[next_].Get();
    next_ = (next_ + 1) % Areas.size();
    if (!area || area->GetGameObject().ActiveSelf()) continue;
    GameObject& object = area->GetGameObject();
    object.GetTransform().SetPosition(Vec3(position, object.GetTransform().Position().z));
    object.SetActive(true);
    area->SetRadius(radius);
    ++handedOut_;
    return true;
  }
  return false;
}

}  // namespace pigmenta
