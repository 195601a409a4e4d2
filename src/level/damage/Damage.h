#pragma once
// Damage: a damage area. Its object carries a circle trigger on the Damage layer; every
// piece of the picture the circle overlaps breaks (the piece sees a collider of that layer
// enter it) and reports itself here too, so the area knows how many pieces it broke and
// their colours. The area then plays the hit's feedback once: coloured debris, the break
// sound, a camera shake and a light haptic impulse.
//
// Two modes:
//  - one-time (bOneTimeDamage): taken from the "GO_Damage" pool where a shell or charge
//    explodes; it takes part in three physics steps, plays its feedback and goes back to
//    the pool. The flag counts only if it is set before the area is enabled.
//  - continuous: built into a shell and flying with it; it breaks pieces along the flight
//    and plays its feedback in bursts at most every ContinousDamageColliderVFXDelay.
//
// A hit allocates nothing but its routines: the colour list is reserved once and capped
// at kMaxPieceColors, debris effects come from pools. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace pigmenta {

class SoundManager;

class Damage final : public Component {
  PG_COMPONENT(Damage)
 public:
  /// Most colours recorded per feedback.
  static constexpr size_t kMaxPieceColors = 8;

  /// One-time area (true) or continuous area (false).
  bool bOneTimeDamage = false;
  /// The area's 2D collider, cached when created.
  Ref<Collider2D> MyCollider;
  /// The one-time countdown runs.
  bool bDestroyRunning = false;
  RoutineHandle DestroyCoroutineHandle;
  /// Colours of the pieces recorded since the last feedback (at most kMaxPieceColors).
  std::vector<Color> PieceColors;
  /// Weighted count of the pieces recorded since the last feedback.
  int32_t Pieces = 0;
  /// A continuous-mode feedback burst is in progress.
  bool bVFXRoutineRunning = false;
  RoutineHandle VFXCoroutineHandle;
  /// Piece units per particle of the second ("cannon") debris effect.
  int32_t CannonTriggerExplosionPieces = 20;
  /// Area that counts as one piece, square world units.
  float OnePieceArea = 0.05f;
  /// Up to this count the sound for few pieces plays.
  int32_t FewPiecesSoundLimit = 5;
  /// Minimum seconds between two bursts of a continuous area.
  float ContinousDamageColliderVFXDelay = 0.1f;

  Damage();

  /// Caches the collider and the sound manager and puts the object on the Damage layer.
  void Awake() override;
  /// Starts the one-time countdown (one-time areas only).
  void OnEnable() override;
  /// Clears both running flags and stops both routines.
  void OnDisable() override;
  /// Records a piece (or any collider on the PolyPiece layer) that entered the area.
  void OnTriggerEnter2D(const TriggerReport& report) override;

  /// The feedback, in order: PlayVFX, PlaySound, camera shake, haptic impulse.
  void DestoryColliderRoutine();
  /// Debris in the recorded colours; clears the colours and the count.
  void PlayVFX();
  /// The break sound for `pieces` recorded units: many above FewPiecesSoundLimit, else few.
  void PlaySound(int32_t pieces);

 private:
  Routine DestroyCoroutine();
  // Found once as the area wakes: pooled areas are woken once and reused for every blast.
  Ref<SoundManager> sound_;
  Routine PlayVFXCoroutine();
};

PG_REFLECT(Damage, PG_FIELD(bOneTimeDamage), PG_FIELD(MyCollider), PG_FIELD(CannonTriggerExplosionPieces),
           PG_FIELD(OnePieceArea), PG_FIELD(FewPiecesSoundLimit), PG_FIELD(ContinousDamageColliderVFXDelay))

}  // namespace pigmenta
