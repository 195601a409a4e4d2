#pragma once
// LevelEntry: the base of every placed level object (bonus, bounce bar, charge, glue,
// portal). An entry begins play each time it is enabled and ends play each time it is
// disabled or destroyed; ending play empties its links and tells whoever listens (its
// connection lines) that it has gone. The kinds override the virtual operations.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "level/LevelTypes.h"

namespace pigmenta {

class LevelEntry : public Component {
  PG_COMPONENT(LevelEntry)

 public:
  using EventOnLEDestroy = Event<LevelEntry*>;
  /// Raised with this entry each time it ends play.
  EventOnLEDestroy OnLEDestoryEvent;
  /// The entry's parameters, stored in the template.
  LevelEntryInfo Info;
  /// The box collider and sprite of this entry's own object, cached when created (may be empty).
  Ref<BoxCollider2D> Collider;
  Ref<SpriteRenderer> Sprite;
  /// Entries this one is linked to (not owned).
  std::vector<Ref<LevelEntry>> Connections;

  /// Caches the collider and sprite and turns the designed scale into their size (scale 1).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Fits the collider and sprite to the entry's scale; `InfoToSet` is not stored.
  virtual void Init(const LevelEntryInfo& InfoToSet);
  /// The grow-in tween has ended. Nothing in the base.
  virtual void OnAppeared();
  /// Runs when enabled. Nothing in the base.
  virtual void OnBeginPlay();
  /// Runs when disabled or destroyed: ClearOnEndPlay.
  virtual void OnEndPlay();
  /// The entries start a new run with this entry (start of play or a retry), before it
  /// grows in. Nothing in the base; a kind with per-run state resets it here.
  virtual void OnEntriesRestart();

  /// Links to `ConnectWith` (one way). A missing entry and this entry itself are ignored;
  /// an entry already linked logs "[Warning] Already connected? TODO???" and is not added.
  void ConnectWith(LevelEntry* ConnectWith);

 protected:
  void InitComponents();
  /// Sets the collider's size and the sprite's drawing size to the local scale's x and y.
  void SetTransform();
  /// Empties Connections, then raises OnLEDestoryEvent(this).
  void ClearOnEndPlay();
};

PG_REFLECT(LevelEntry, PG_FIELD(Info), PG_FIELD(Collider), PG_FIELD(Sprite))

}  // namespace pigmenta
