#include "level/damage/Damage.h"

#include <algorithm>
#include <type_traits>

#include "common/Constants.h"
#include "engine/physics/PhysicsReports.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "fx/CameraShake.h"
#include "fx/VFXDebris.h"
#include "fx/VibroController.h"
#include "level/PolyPiece.h"
#include "services/PoolExtensionMethods.h"
#include "services/SoundManager.h"
#include "services/TheObjectPool.h"

namespace pigmenta {
namespace {

// A debris effect from its pool, or nullptr without a word: a scene without that pool
// simply shows no debris.
VFXDebris* TakeDebris(std::string_view tag, Vec3 position) {
  if (!TheObjectPool::Exist() || !TheObjectPool::I()->FindPool(tag)) return nullptr;
  GameObject* effect = TheObjectPool::Get(tag, position, Quat(1, 0, 0, 0));
  return effect ? effect->GetComponent<VFXDebris>() : nullptr;
}

// GetComponent<PolyPiece>() by exact type: PolyPiece is final, and a blast asks for
// hundreds of them, so a name check replaces dynamic_cast's walk of the type tree.
PolyPiece* FindPiece(const GameObject& object) {
  static_assert(std::is_final_v<PolyPiece>);
  for (const auto& component : object.Components()) {
    if (component->TypeName() == PolyPiece::StaticTypeName() && !component->IsDestroyed()) {
      return static_cast<PolyPiece*>(component.get());
    }
  }
  return nullptr;
}

}  // namespace

Damage::Damage() { PieceColors.reserve(kMaxPieceColors); }

void Damage::Awake() {
  MyCollider = GetComponent<Collider2D>();
  sound_ = GetWorld().Services().Get<SoundManager>();
  GetGameObject().SetLayer(Constants::Layers::Damage);
}

void Damage::OnEnable() {
  if (bOneTimeDamage && !bDestroyRunning) DestroyCoroutineHandle = StartRoutine(DestroyCoroutine());
}

void Damage::OnDisable() {
  bDestroyRunning = false;
  bVFXRoutineRunning = false;
  StopRoutine(DestroyCoroutineHandle);
  StopRoutine(VFXCoroutineHandle);
  DestroyCoroutineHandle = {};
  VFXCoroutineHandle = {};
}

void Damage::OnTriggerEnter2D(const TriggerReport& report) {
  if (!report.otherObject || report.otherObject->Layer() != Constants::Layers::PolyPiece) return;
  if (PolyPiece* piece = FindPiece(*report.otherObject)) Record(piece->DestroyPolygon());
  // Any collider on the pieces' layer starts a burst, also one without a piece (a bonus).
  if (!bOneTimeDamage && !bVFXRoutineRunning) VFXCoroutineHandle = StartRoutine(PlayVFXCoroutine());
}

void Damage::Record(const PieceBreak& broke) {
  // A large piece counts as several: the debris and the sound follow the area broken.
  const float units = OnePieceArea > 0.0f ? broke.area / OnePieceArea : 0.0f;
  Pieces += std::max(1, static_cast<int32_t>(std::min(units, 1.0e6f)));  // NaN-free: area is finite
  if (PieceColors.size() < kMaxPieceColors) PieceColors.push_back(broke.color);
}

void Damage::SetOneTimeDamage(bool oneTime) {
  bOneTimeDamage = oneTime;
  // An area made one-time after it was enabled would otherwise never go back to its pool.
  if (oneTime && IsActiveAndEnabled() && !bDestroyRunning) DestroyCoroutineHandle = StartRoutine(DestroyCoroutine());
}

Routine Damage::DestroyCoroutine() {
  bDestroyRunning = true;
  for (int step = 0; step < 3; ++step) co_await FixedStep();
  DestoryColliderRoutine();
  ExtensionMethods::CustomDestroy(&GetGameObject());
  bDestroyRunning = false;
}

Routine Damage::PlayVFXCoroutine() {
  bVFXRoutineRunning = true;
  DestoryColliderRoutine();
  co_await Seconds(ContinousDamageColliderVFXDelay);
  bVFXRoutineRunning = false;
  PieceColors.clear();
}

void Damage::DestoryColliderRoutine() {
  const int32_t pieces = Pieces;  // PlayVFX clears it; the sound goes by what was recorded
  PlayVFX();
  PlaySound(pieces);
  CameraShake::Action();
  VibroController::Vibrate(GetWorld());
}

void Damage::PlayVFX() {
  if (!PieceColors.empty()) {
    const Vec3 position = GetTransform().Position();
    if (VFXDebris* debris = TakeDebris(Constants::VFXUIDs::DebrisExplosion, position)) debris->Activate(PieceColors, Pieces);
    const int32_t cannon = CannonTriggerExplosionPieces > 0 ? Pieces / CannonTriggerExplosionPieces : 0;
    if (cannon > 0) {
      if (VFXDebris* debris = TakeDebris(Constants::VFXUIDs::DebrisCannon, position)) debris->Activate(PieceColors, cannon);
    }
    PieceColors.clear();
  }
  Pieces = 0;
}

void Damage::PlaySound(int32_t pieces) {
  if (SoundManager* sound = sound_.Get()) {
    sound->PlaySound(pieces > FewPiecesSoundLimit ? SoundType::VFX_PIECE_EXPL_MANY : SoundType::VFX_PIECE_EXPL_FEW);
  }
}

}  // namespace pigmenta
