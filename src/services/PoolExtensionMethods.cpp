/*
 * Routes showing, hiding and removing an object either to the object pool or straight to the
 * engine. The tag decides which: PoolObject sets it in Awake, and the mark then names the pool to
 * call.
 */
#include "services/PoolExtensionMethods.h"

#include "common/Constants.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

namespace pigmenta::ExtensionMethods {
namespace {

bool IsPooled(const GameObject& object) { return object.CompareTag(Constants::Tags::ObjectInPool); }

}  // namespace

// The pool gets the mark instead of a direct SetActive, so it acts only on an object it has handed
// out.
void CustomActivate(GameObject* object, bool active) {
  if (!object) {
    LogError("Custom Destroy on Destroed Game Object");
    return;
  }
  if (!IsPooled(*object)) {
    object->SetActive(active);
    return;
  }
  auto* mark = object->GetComponent<PoolObject>();
  if (!mark) {
    LogError("{0} Doesn't have PoolObject Component!", object->Name());
    return;
  }
  TheObjectPool::SetActive(mark->PoolTag, mark, active);
}

void CustomDestroy(GameObject* object) {
  if (!object) {
    LogError("Custom Destroy on Destroed Game Object {0}", "null");
    return;
  }
  // Already going (a scene unload runs its disable hooks): there is nothing to return.
  if (object->IsDestroyQueued()) return;
  // An untagged object has no pool to go back to, so its world destroys it.
  if (!IsPooled(*object)) {
    object->GetWorld().Destroy(object);
    return;
  }
  if (auto* mark = object->GetComponent<PoolObject>()) TheObjectPool::PutBack(mark);
}

}  // namespace pigmenta::ExtensionMethods
