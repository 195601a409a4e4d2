/*
 * Gathers the placed entries of a level into an ordered list and switches them off until play
 * brings them in.
 */
#include "level/FLevelInfo.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace pigmenta {

void FLevelInfo::InitEntriesData() {
  // Emptied first, so a second call does not list entries twice.
  LevelEntries.clear();
  GameObject* parentObject = EntriesTransform.Get();
  if (!parentObject) return;
  const Transform* parent = &parentObject->GetTransform();
  // Copy first: deactivating a child must not disturb the walk.
  const std::vector<Transform*> children(parent->Children().begin(), parent->Children().end());
  for (Transform* child : children) {
    GameObject& object = child->GetGameObject();
    LevelEntry* entry = object.GetComponent<LevelEntry>();
    if (!entry) {
      LogWarning("{0} entry {1} has no level entry component (its kind is not built in); it is skipped",
                 GetGameObject().Name(), object.Name());
      // A skipped child takes no slot: if the second of three is skipped, the third gets index 1.
      continue;
    }
    LevelEntries.emplace_back(entry);
    object.SetActive(false);
  }
}

}  // namespace pigmenta
