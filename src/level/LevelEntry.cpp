#include "level/LevelEntry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace pigmenta {

void LevelEntry::Awake() {
  InitComponents();
  // A template lays an entry out at its size as its scale. The size moves into the
  // collider and sprite so that growing in (scale 0 to 1) ends at the designed size.
  SetTransform();
  GetTransform().SetLocalScale(Vec3(1.0f));
}

void LevelEntry::OnEnable() { OnBeginPlay(); }

void LevelEntry::OnDisable() { OnEndPlay(); }

void LevelEntry::OnDestroy() { OnEndPlay(); }

void LevelEntry::InitComponents() {
  // A template may already have wired them; only fill what it left empty.
  if (!Collider) Collider = GetComponent<BoxCollider2D>();
  if (!Sprite) Sprite = GetComponent<SpriteRenderer>();
}

void LevelEntry::Init(const LevelEntryInfo& /*InfoToSet*/) { SetTransform(); }

void LevelEntry::SetTransform() {
  const Vec3 scale = GetTransform().LocalScale();
  const Vec2 size(scale.x, scale.y);
  if (BoxCollider2D* collider = Collider.Get()) collider->SetSize(size);
  if (SpriteRenderer* sprite = Sprite.Get()) sprite->Size = size;
}

void LevelEntry::OnAppeared() {}

void LevelEntry::OnBeginPlay() {}

void LevelEntry::OnEndPlay() { ClearOnEndPlay(); }

void LevelEntry::OnEntriesRestart() {}

void LevelEntry::ClearOnEndPlay() {
  Connections.clear();
  OnLEDestoryEvent.Raise(this);
}

void LevelEntry::ConnectWith(LevelEntry* ConnectWith) {
  if (!ConnectWith || ConnectWith == this) return;
  const bool linked = std::any_of(Connections.begin(), Connections.end(),
                                  [ConnectWith](const Ref<LevelEntry>& e) { return e.Get() == ConnectWith; });
  if (linked) {
    LogWarning("Already connected? TODO??? {0}", GetGameObject().Name());
    return;
  }
  Connections.emplace_back(ConnectWith);
}

}  // namespace pigmenta
