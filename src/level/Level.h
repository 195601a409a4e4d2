#pragma once
// Level: the component of the "Level" object that the level controller builds for the level
// on screen. It ties the picture template's parts together (the breakable picture, the
// entries, the artwork's appearance, the camera's dolly and the blink of coloured pieces)
// and forwards the picture's progress and the bonus collections to the controller.
//
// Timeline: Appear hides the pieces and backs the camera away; at the appearance's set
// point the camera glides back in; when the appearance completes the pieces come back and
// OnAppearCompleteCallback runs, so no piece can be hit before the artwork is in.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "level/CameraMoveInOut.h"
#include "level/FLevelInfo.h"
#include "level/LevelEntries.h"
#include "level/PolyArtLevel.h"
#include "level/PolyMeshBreakable.h"

namespace pigmenta {

class Bonus;
class GameObject;

class Level final : public Component {
  PG_COMPONENT(Level)

 public:
  /// Forwarded picture progress (Progress 0..1, pieces broken since the last report).
  Event<float, int32_t> OnLevelProgressEvent;
  /// Forwarded bonus collection.
  Event<Bonus*> OnBonusClaimEvent;
  Ref<PolyMeshBreakable> MeshLevel;
  /// The entries manager on the same object (found when created).
  Ref<LevelEntries> LEntries;
  Ref<FLevelInfo> LInfo;
  /// The dolly on the main camera, if any (found when created).
  Ref<CameraMoveInOut> CamMove;
  /// The picture template instance's root.
  Ref<::pigmenta::PolyArtLevel> PolyArtLevel;
  /// Runs once the artwork has appeared and the pieces are active again.
  std::function<void()> OnAppearCompleteCallback;

  /// Adds LevelEntries (unless present) and then Level to `object`, the order in which
  /// Level finds its entries when created.
  static Level* AddTo(GameObject& object);

  /// The level's definition; nullptr before Init.
  FLevelInfo* LevelInfo() const { return LInfo.Get(); }

  /// Finds LEntries (or logs "[ERROR] {0} LevelEntries is not present!") and CamMove.
  void Awake() override;
  /// DestroyLevel.
  void OnDestroy() override;

  /// Wires the level to its definition and picture (both live under this object), hides the
  /// background card when a background colour is set, subscribes to the picture, the
  /// entries and the appearance, and starts the blink. Calling it again rewires.
  void Init(FLevelInfo* levelInfo, ::pigmenta::PolyArtLevel* polyArtLevel, std::function<void()> onAppearComplete);
  /// Camera backed away, pieces hidden, the artwork's build-up started. Without an
  /// Appearance the artwork counts as appeared at once.
  void Appear(bool IsGameMode);
  /// A retry: entries and picture as at the start.
  void Restart();
  /// Start of play: the entries' new run, grown in.
  void LevelEntriesStart();
  bool IsComplete() const;
  /// The full-colour reveal of the solved picture.
  void SetPulse();
  /// Entries shrink, the artwork fades out (then `OnLevelDisappearCallback`), the camera
  /// backs out.
  void Disappear(std::function<void()> OnLevelDisappearCallback);
  void MakeLevelEntriesAppear(bool appear);
  /// Paths up through the unbroken pieces (see PolyMeshBreakable::GetUnbrokenPieceRange);
  /// empty without a picture.
  std::vector<std::deque<Vec3>> GetUbrokenPiecePositions(Vec2 GridCellSize) const;
  PolyMeshBreakable* GetMeshLevel() const { return MeshLevel.Get(); }
  ::pigmenta::PolyArtLevel* GetPolyArtLevel() const { return PolyArtLevel.Get(); }
  /// Unsubscribes from the picture, the entries and the appearance (whichever still exist).
  void DestroyLevel();

  // Handlers.

  void OnLevelProgressE(float Progress, int32_t NumPolygonsDestroyed);
  void OnBonusClaimE(Bonus* BComp);
  /// The artwork has reached its set point: the camera glides in.
  void OnAppearSet();
  /// The artwork has appeared: pieces back on, then OnAppearCompleteCallback.
  void OnAppearCompleteEvent();

 private:
  void Subscribe(bool bSubscribe);

  std::vector<Connection> subscriptions_;
  GameObject* PiecesObject() const;
};

PG_REFLECT(Level, PG_FIELD(MeshLevel), PG_FIELD(LEntries), PG_FIELD(LInfo), PG_FIELD(CamMove), PG_FIELD(PolyArtLevel))

}  // namespace pigmenta
