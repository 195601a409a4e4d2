/*
 * Tags its object as pooled on waking and stamps the scene time at each enable, which GOPool
 * compares when a REUSE pool has run out.
 */
#include "services/PoolObject.h"

#include <fmt/format.h>

#include "common/Constants.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

void PoolObject::Awake() { GetGameObject().SetTag(std::string(Constants::Tags::ObjectInPool)); }

void PoolObject::OnEnable() { ActivationTime = static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()); }

std::string PoolObject::ToString() const { return fmt::format("{0} {1} Time: {2}", PoolTag, PoolID, ActivationTime); }

}  // namespace pigmenta
