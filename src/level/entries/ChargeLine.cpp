#include "level/entries/ChargeLine.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "level/LevelEntry.h"
#include "services/PoolExtensionMethods.h"

namespace pigmenta {

void ChargeLine::Init(LevelEntry* E1, LevelEntry* E2) {
  if (!E1 || !E2) {
    // The message leads with the object, as the game's logs have always had it.
    LogError("{0} [ERROR] Bad objects to connect!", GetGameObject().Name());
    return;
  }
  Unsubscribe();
  ConnectedEntries.clear();
  for (LevelEntry* entry : {E1, E2}) {
    entryConnections_.push_back(entry->OnLEDestoryEvent.Connect([this](LevelEntry* gone) { OnLevelEntryDestoryE(gone); }));
  }
  ConnectedEntries.emplace_back(E1);
  ConnectedEntries.emplace_back(E2);

  const Vec3 from = E1->GetTransform().Position();
  const Vec3 to = E2->GetTransform().Position();
  const Vec3 d = to - from;
  Transform& self = GetTransform();
  self.SetPosition((from + to) * 0.5f);
  // Measured from the world's up axis: the pool hands the line out unturned, and a line
  // re-joined while still turned must not turn further.
  const float sign = from.x < to.x ? -1.0f : 1.0f;
  const float angle = AngleDegrees(Vec2(d.x, d.y), Vec2(0.0f, 1.0f));
  self.SetRotation(glm::angleAxis(glm::radians(sign * angle), Vec3(0.0f, 0.0f, 1.0f)));
  if (SpriteRenderer* sprite = Sprite.Get()) sprite->Size.y = glm::length(d) * ScaleCoef;
}

void ChargeLine::OnLevelEntryDestoryE(LevelEntry* /*Lentry*/) {
  Unsubscribe();
  ConnectedEntries.clear();
  ExtensionMethods::CustomDestroy(&GetGameObject());
}

void ChargeLine::OnDestroy() { Unsubscribe(); }

void ChargeLine::Unsubscribe() { entryConnections_.clear(); }

}  // namespace pigmenta
