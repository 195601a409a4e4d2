#pragma once
// Damage: a damage area, the one actor of a hit. Its object carries a circle trigger on the
// Damage layer; physics reports each piece of the picture the circle begins to overlap to
// the area alone, and the area breaks the piece (PolyPiece::DestroyPolygon) and records the
// colour and area it gets back, so it knows how many pieces it broke and their colours. The
// area then plays the hit's feedback once: coloured debris, the break sound, a camera shake
// and a light haptic impulse.
//
// Two modes:
//  - one-time (bOneTimeDamage): taken from the "GO_Damage" pool where a shell or charge
//    explodes; it takes part in three physics steps, plays its feedback and goes back to
//    the pool. The countdown starts as the area is enabled, or as SetOneTimeDamage makes
//    an enabled area one-time.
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
struct PieceBreak;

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
  /// Breaks and records a piece that entered the area; any collider on the PolyPiece layer
  /// (a bonus too) starts a burst of a continuous area.
  void OnTriggerEnter2D(const TriggerReport& report) override;
  /// The area never reads where a piece was touched: physics skips the contact points.
  static constexpr bool kReadsTriggerContacts = false;

  /// Sets bOneTimeDamage; making an enabled area one-time starts its countdown unless it runs.
  void SetOneTimeDamage(bool oneTime);
  /// Adds a broken piece to the next feedback: its weight in Pieces, its colour while
  /// fewer than kMaxPieceColors are kept.
  void Record(const PieceBreak& broke);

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
