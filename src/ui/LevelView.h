#pragma once
// LevelView: one tile of the gallery. A locked level shows a lock, an open one its number,
// a solved one a small picture of its finished artwork (the thumbnail), built only once the
// tile has been on screen and at most once: a long gallery builds only what the player sees.
// A tile that can be removed (a player's own picture) hands a long press or a right click to
// its RemoveCallback instead of playing.
#include <functional>
#include <memory>
#include <string>
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace pigmenta {

class LevelViewVisibilityChecker;

class LevelView final : public Component {
  PG_COMPONENT(LevelView)
 public:
  using ClickHandler = std::function<void(const std::string& LName, LevelView* view)>;
  /// The name of the thumbnail's object under OpenStateView.
  static constexpr std::string_view kPuzzleObjName = "PuzzleObjImage";

  Ref<Button> Btn;
  /// Shown when the level is open; parent of the thumbnail.
  Ref<GameObject> OpenStateView;
  /// Shown when the level is locked.
  Ref<GameObject> LockStateView;
  /// Hidden once the thumbnail exists.
  Ref<Image> BackgroundImage;
  /// The level number; hidden once the level is solved.
  Ref<Label> NumberLabel;
  /// Material of the thumbnail; none draws with the UI's own.
  std::shared_ptr<Material> objMaterial;
  Ref<LevelViewVisibilityChecker> VisibilityChecker;
  /// The thumbnail's local scale (its mesh spans one unit) and position, canvas units.
  float PuzzleObjScale = 41.0f;
  Vec3 PuzzleObjPosition{0.0f, 10.0f, -1.0f};

  /// How long a press is held before it asks to remove the tile instead of playing it.
  static constexpr float kRemoveHoldSeconds = 0.6f;

  std::string LName;
  ClickHandler ClickCallback;
  /// Set on removable tiles only.
  std::function<void(const std::string& LName)> RemoveCallback;
  /// Asked before a thumbnail is built; false defers it to a later frame (the gallery
  /// builds at most one per frame). Without it every request may build.
  std::function<bool()> ThumbnailTurn;
  bool IsPuzzleObjImageCreated = false;
  bool IsSolved = false;
  bool IsInitialised = false;
  bool IsVisible = false;

  void Init(std::string name, int32_t Num, ClickHandler clickCallback);
  void SetLock(bool isLocked);
  void SetSolved(bool solved);
  /// Builds the thumbnail when the tile is visible and solved and has none yet; true when
  /// it did. A build refused by ThumbnailTurn is tried again on a later frame.
  bool CreatePuzzleObj();

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void OnVisibilityChanged(bool visible);
  void StartChecker();
  /// The long press and the right click of a removable tile.
  void WatchRemoveGestures();
  bool RightClickedHere();

  Connection click_;
  Connection press_;
  Connection release_;
  Connection exit_;
  double pressStarted_ = -1.0;  // game seconds; negative while not held
  bool clickSwallowed_ = false;
  bool thumbnailWanted_ = false;
};

}  // namespace pigmenta
