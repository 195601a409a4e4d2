/*
 * Connects a gallery tile's button, its visibility checker and its thumbnail. Init stores the name
 * and the click callback and starts the checker, or leaves that to OnEnable when the tile is
 * inactive. Becoming visible and becoming solved can happen in either order, and both lead to
 * CreatePuzzleObj, which builds once both hold. Update retries a thumbnail that was refused its
 * turn and, on tiles with a RemoveCallback, watches for a long press or a right click.
 */
#include "ui/LevelView.h"

#include <string>

#include "config/AssetsManager.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MaterialField.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/MeshImage.h"
#include "ui/GameRootAccess.h"
#include "ui/LevelViewVisibilityChecker.h"

namespace pigmenta {
namespace {
constexpr std::string_view kLevelSuffix = "_level";
constexpr float kThumbnailPopSeconds = 0.3f;
}  // namespace

PG_REFLECT(LevelView, PG_FIELD(Btn), PG_FIELD(OpenStateView), PG_FIELD(LockStateView), PG_FIELD(BackgroundImage),
           PG_FIELD(NumberLabel), PG_FIELD(objMaterial), PG_FIELD(VisibilityChecker), PG_FIELD(PuzzleObjScale),
           PG_FIELD(PuzzleObjPosition), PG_FIELD(LName), PG_FIELD(IsPuzzleObjImageCreated), PG_FIELD(IsSolved),
           PG_FIELD(IsInitialised), PG_FIELD(IsVisible))
PG_EXPORT_COMPONENT(LevelView)

void LevelView::Init(std::string name, int32_t Num, ClickHandler clickCallback) {
  LName = std::move(name);
  ClickCallback = std::move(clickCallback);
  if (Label* number = NumberLabel.Get()) number->SetText(std::to_string(Num));
  if (Button* button = Btn.Get()) {
    click_ = button->OnClick.Connect([this] { OnClick(); });
    press_ = button->OnPress.Connect([this] {
      pressStarted_ = GetWorld().Time().gameTime;
      // A long press may end without a click, for instance after the pointer has left the button;
      // clearing the flag here keeps it from swallowing the click of the next press.
      clickSwallowed_ = false;
    });
    release_ = button->OnRelease.Connect([this] { pressStarted_ = -1.0; });
    // Leaving the button ends the hold, so dragging away does not count toward removal.
    exit_ = button->OnExit.Connect([this] { pressStarted_ = -1.0; });
  }
  if (GetGameObject().ActiveInHierarchy()) StartChecker();
  IsInitialised = true;
}

void LevelView::OnEnable() {
  if (IsInitialised) StartChecker();
}

void LevelView::StartChecker() {
  LevelViewVisibilityChecker* checker = VisibilityChecker.Get();
  // A checker that has not yet made its first report is started again on the next enable; one that
  // has keeps its callback.
  if (!checker || checker->IsInitialised) return;
  checker->StartRoutine(checker->Init([this](bool visible) { OnVisibilityChanged(visible); }));
}

void LevelView::OnDestroy() {
  // The handlers capture this, so they must not stay connected once the tile is gone.
  click_.Disconnect();
  press_.Disconnect();
  release_.Disconnect();
  exit_.Disconnect();
}

void LevelView::OnClick() {
  // A press held long enough already asked to remove the tile: its release plays nothing.
  if (std::exchange(clickSwallowed_, false)) return;
  // The click sound comes from the tile's ButtonClickSound, as on every button.
  if (ClickCallback) ClickCallback(LName, this);
}

void LevelView::WatchRemoveGestures() {
  // A press begun at game time 10.0 counts as held from 10.6 on; the negative start value means no
  // press is running.
  const bool held = pressStarted_ >= 0.0 && GetWorld().Time().gameTime - pressStarted_ >= kRemoveHoldSeconds;
  if (!held && !RightClickedHere()) return;
  // Ends the hold, so a button kept down asks for removal once and not again each frame.
  pressStarted_ = -1.0;
  // Only a long press is followed by a click that has to be swallowed; a right click leaves the
  // flag false.
  clickSwallowed_ = held;
  RemoveCallback(LName);
}

bool LevelView::RightClickedHere() {
  const InputSystem* input = GetWorld().GetSystem<InputSystem>();
  const UISystem* ui = GetWorld().GetSystem<UISystem>();
  if (!input || !ui || !input->GetMouseButtonDown(1)) return false;
  const Graphic* hit = ui->Raycast(GetWorld(), input->MousePosition());
  // The ray may hit a child such as the background or the label, so the walk goes up through the
  // parents until it meets this tile. A hit on something lying over the tile does not lead here.
  for (const Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent())
    if (&at->GetGameObject() == &GetGameObject()) return true;
  return false;
}

void LevelView::SetLock(bool isLocked) {
  if (Button* button = Btn.Get()) button->Interactable = !isLocked;
  if (GameObject* open = OpenStateView.Get()) open->SetActive(!isLocked);
  if (GameObject* lock = LockStateView.Get()) lock->SetActive(isLocked);
}

void LevelView::SetSolved(bool solved) {
  // Only the change to solved hides the number and asks for the thumbnail; repeating true does no
  // further work.
  if (!IsSolved && solved) {
    IsSolved = true;
    if (Label* number = NumberLabel.Get()) number->GetGameObject().SetActive(false);
    CreatePuzzleObj();
    return;
  }
  IsSolved = solved;
}

void LevelView::OnVisibilityChanged(bool visible) {
  IsVisible = visible;
  if (visible) CreatePuzzleObj();
}

void LevelView::Update() {
  // A thumbnail that had to wait its turn, and the gestures of removable tiles: other tiles
  // do nothing here.
  if (thumbnailWanted_) CreatePuzzleObj();
  if (RemoveCallback) WatchRemoveGestures();
}

bool LevelView::CreatePuzzleObj() {
  // Cleared first and set again only when the turn is refused. A waiting tile that scrolls out of
  // view thus stops asking, and asks anew when it becomes visible.
  thumbnailWanted_ = false;
  if (!IsVisible || !IsSolved || IsPuzzleObjImageCreated) return false;
  // Asked after the cheaper tests, so a tile that cannot build does not use up the turn.
  if (ThumbnailTurn && !ThumbnailTurn()) {
    thumbnailWanted_ = true;
    return false;
  }
  // Set before loading, so a level whose mesh is missing is tried once and not at each return into
  // view.
  IsPuzzleObjImageCreated = true;
  std::string uid = LName;
  // A level named cat_level looks up the mesh cat; a name without the suffix is used whole.
  if (uid.ends_with(kLevelSuffix)) uid.resize(uid.size() - kLevelSuffix.size());
  AssetsManager* assets = GameAssets();
  const std::optional<PuzzleMesh> asset = assets ? assets->GetPuzzleMeshFromBundle(uid, "") : std::nullopt;
  std::shared_ptr<Mesh> mesh = asset ? LoadMesh(asset->Document, asset->Name) : nullptr;
  GameObject* open = OpenStateView.Get();
  if (!mesh || !open) {
    LogWarning("{0} no thumbnail for level {1}", GetGameObject().Name(), LName);
    return false;
  }
  GameObject* object = GetWorld().CreateObject(std::string(kPuzzleObjName), &open->GetTransform());
  auto* rect = object->AddComponent<RectTransform>();
  rect->SizeDelta = Vec2(1.0f);
  rect->AnchoredPosition = Vec2(PuzzleObjPosition);
  auto* image = object->AddComponent<MeshImage>();
  // The thumbnail lies over the tile and must not take the pointer from its button.
  image->RaycastTarget = false;
  image->MeshAsset = std::move(mesh);
  image->MaterialAsset = objMaterial;
  // The anchored position carries only x and y; this also sets the z of PuzzleObjPosition.
  object->GetTransform().SetLocalPosition(PuzzleObjPosition);
  // Starts at nothing and pops up to PuzzleObjScale, slightly overshooting because of the OutBack
  // ease.
  object->GetTransform().SetLocalScale(Vec3(0.0f));
  TweenScale(object->GetTransform(), Vec3(PuzzleObjScale), kThumbnailPopSeconds).SetEase(Ease::OutBack);
  if (Image* background = BackgroundImage.Get()) background->GetGameObject().SetActive(false);
  return true;
}

}  // namespace pigmenta
