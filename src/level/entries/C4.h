#pragma once
// C4: an explosive charge. A damage area touching an armed charge sets it off at the next
// frame; going off leaves a damage area of ExposionRadius, a cold-explosion effect, and
// sets every linked charge off 0.35 s later. A charge goes off at most once per run: a
// retry arms placed charges again, and a charge taken from the pool (the penetration ball
// drops them) is armed by Init and goes back to its pool once it has gone off.

#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "level/LevelEntry.h"

namespace pigmenta {

class C4 final : public LevelEntry {
  PG_COMPONENT(C4)

 public:
  /// Delay before a linked charge goes off, seconds.
  static constexpr float kChainDelay = 0.35f;

  /// Radius of the damage area the charge leaves, world units.
  float ExposionRadius = 1.5f;
  /// Armed: the next Activate starts the countdown.
  bool bReadyToBlow = true;

  /// The countdown runs.
  bool BBlowing() const { return bBlowing_; }

  /// The base behaviour, then armed with the radius of Info.AdditionalInt when that is
  /// positive (the template's radius otherwise).
  void Init(const LevelEntryInfo& InfoToSet) override;
  /// A new run: armed again, any countdown of the last run dropped.
  void OnEntriesRestart() override;
  /// A collider on the damage layer sets the charge off (Activate(0)).
  void OnTriggerEnter2D(const TriggerReport& report) override;

  /// Starts the countdown of `ExplodeTimer` seconds (0: the next frame); only when armed,
  /// and disarms.
  void Activate(float ExplodeTimer);
  /// Goes off: links, damage area, effect, then the charge hides (or goes back to its pool).
  void Explode();
  /// Sets every linked live, active charge off after kChainDelay.
  void ActivateConnections();
  /// A "GO_Damage" area of ExposionRadius from the pool where the charge stands.
  void SpawnIT();
  /// The cold-explosion effect from the pool where the charge stands.
  void SpawnVFX();

 private:
  Routine ExplodeAfter(float seconds);

  bool bBlowing_ = false;
  RoutineHandle countdown_;
};

PG_REFLECT(C4, PG_BASE(LevelEntry), PG_FIELD(ExposionRadius), PG_FIELD(bReadyToBlow))

}  // namespace pigmenta
