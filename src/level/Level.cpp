/*
 * Runs one level on screen by passing work to its picture, entries, artwork and camera, and by
 * passing their reports on. Init has to come first: it stores the references and fills
 * subscriptions_, through which progress, bonus and appearance events reach the handlers here.
 * Appear then starts the artwork, whose two events bring the camera in and switch the pieces back
 * on. The parts are held as Refs and tested at each use, so a missing one skips its own step and
 * the rest still runs.
 */
#include "level/Level.h"

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "level/RandomBlink.h"

namespace pigmenta {

Level* Level::AddTo(GameObject& object) {
  if (!object.GetComponent<LevelEntries>()) object.AddComponent<LevelEntries>();
  return object.AddComponent<Level>();
}

void Level::Awake() {
  LEntries = GetComponent<LevelEntries>();
  if (!LEntries) LogError("{0} LevelEntries is not present!", GetGameObject().Name());
  // A main camera without the dolly component leaves CamMove empty, and the level then plays
  // without camera moves.
  if (Camera* camera = Camera::Main(GetWorld())) CamMove = camera->GetComponent<CameraMoveInOut>();
}

void Level::OnDestroy() { DestroyLevel(); }

// The handlers capture this level by plain pointer, so they must be disconnected before it goes
// away.
void Level::DestroyLevel() { Subscribe(false); }

// Clearing the list ends the connections. Subscribing only appends, so a second subscribe without
// a clear in between would deliver each report twice.
void Level::Subscribe(bool bSubscribe) {
  PolyMeshBreakable* picture = MeshLevel.Get();
  LevelEntries* entries = LEntries.Get();
  ::pigmenta::PolyArtLevel* art = PolyArtLevel.Get();
  Appearance* appearance = art ? art->MeshAppearance() : nullptr;
  if (!bSubscribe) {
    subscriptions_.clear();
    return;
  }
  if (picture) {
    subscriptions_.push_back(picture->OnLevelProgressEvent.Connect(
        [this](float progress, int32_t destroyed) { OnLevelProgressE(progress, destroyed); }));
  }
  if (entries) subscriptions_.push_back(entries->OnBonusClaimEvent.Connect([this](Bonus* bonus) { OnBonusClaimE(bonus); }));
  if (appearance) {
    subscriptions_.push_back(appearance->OnAppearComplete.Connect([this] { OnAppearCompleteEvent(); }));
    subscriptions_.push_back(appearance->OnAppearSet.Connect([this] { OnAppearSet(); }));
  }
}

void Level::Init(FLevelInfo* levelInfo, ::pigmenta::PolyArtLevel* polyArtLevel,
                 std::function<void()> onAppearComplete) {
  Subscribe(false);  // a second Init must not leave the first picture's handlers behind
  LInfo = levelInfo;
  PolyArtLevel = polyArtLevel;
  OnAppearCompleteCallback = std::move(onAppearComplete);
  if (!polyArtLevel) {
    LogError("{0} Init without a picture; the level stays empty", GetGameObject().Name());
    // Forgets an earlier picture, so IsComplete answers false and no old pieces are switched on or
    // off. Subscriptions and the blink are not set up on this path.
    MeshLevel.Reset();
    return;
  }
  MeshLevel = polyArtLevel->GetPolyMeshBreakable();

  // The level's own colour wins, then the configured default; if both are empty the picture's
  // background is left untouched.
  std::string background = levelInfo ? levelInfo->Background : std::string();
  if (background.empty()) {
    const ConfigManager* config = GetWorld().Services().Get<ConfigManager>();
    if (config && config->GeneralSettings) background = config->GeneralSettings->UIColorScheme.DefaultLevelBGColor;
  }
  if (!background.empty()) polyArtLevel->SetBackgroundColor(background);

  Subscribe(true);

  RandomBlink* blink = GetComponent<RandomBlink>();
  // An earlier Init may have added the blink already; it is then reused and only given the new
  // material.
  if (!blink) blink = GetGameObject().AddComponent<RandomBlink>();
  Appearance* appearance = polyArtLevel->MeshAppearance();
  blink->Init(appearance ? appearance->PolyPieceMaterial : nullptr);
}

GameObject* Level::PiecesObject() const {
  PolyMeshBreakable* picture = MeshLevel.Get();
  return picture ? &picture->GetGameObject() : nullptr;
}

void Level::Appear(bool IsGameMode) {
  if (CameraMoveInOut* camera = CamMove.Get()) camera->SetInitial();
  // Done before SetAppear, since the completion handler is what switches the pieces on again.
  if (GameObject* pieces = PiecesObject()) pieces->SetActive(false);
  ::pigmenta::PolyArtLevel* art = PolyArtLevel.Get();
  if (Appearance* appearance = art ? art->MeshAppearance() : nullptr) {
    appearance->SetAppear(IsGameMode);
    return;
  }
  // Nothing would ever report the artwork in: let the level go on without its animation.
  LogError("{0} Appear without an Appearance; the level is shown at once", GetGameObject().Name());
  // These stand in for the two appearance events in their usual order: camera first, then pieces
  // and callback.
  OnAppearSet();
  OnAppearCompleteEvent();
}

void Level::Restart() {
  // This leaves the entries at scale 0; they stay unseen until an Appear on them follows, as in
  // LevelEntriesStart.
  if (LevelEntries* entries = LEntries.Get()) entries->Restart(LInfo.Get());
  if (PolyMeshBreakable* picture = MeshLevel.Get()) picture->Restart();
}

void Level::LevelEntriesStart() {
  LevelEntries* entries = LEntries.Get();
  if (!entries) return;
  entries->Restart(LInfo.Get());
  entries->Appear();
}

bool Level::IsComplete() const {
  const PolyMeshBreakable* picture = MeshLevel.Get();
  // A level without a picture counts as not complete, so LevelCTR::OnLevelFail can still fail it.
  return picture && picture->IsComplete();
}

void Level::SetPulse() {
  if (::pigmenta::PolyArtLevel* art = PolyArtLevel.Get()) art->SetPulse();
}

void Level::Disappear(std::function<void()> OnLevelDisappearCallback) {
  MakeLevelEntriesAppear(false);
  if (::pigmenta::PolyArtLevel* art = PolyArtLevel.Get()) {
    // The callback goes to the fade or is called directly below, not both, so the caller is not
    // told twice.
    art->FadeOut(std::move(OnLevelDisappearCallback));
  } else if (OnLevelDisappearCallback) {
    OnLevelDisappearCallback();  // nothing to fade: the caller must still move on
  }
  // Runs with or without artwork. The camera takes 0.7 s, the same as the entries' 0.3 s delay
  // plus 0.4 s shrink, so both end together.
  if (CameraMoveInOut* camera = CamMove.Get()) camera->SetMoveOut();
}

void Level::MakeLevelEntriesAppear(bool appear) {
  LevelEntries* entries = LEntries.Get();
  if (!entries) return;
  if (appear) {
    entries->Appear();
  } else {
    entries->Disappear();
  }
}

std::vector<std::deque<Vec3>> Level::GetUbrokenPiecePositions(Vec2 GridCellSize) const {
  PolyMeshBreakable* picture = MeshLevel.Get();
  if (!picture) return {};
  return picture->GetUnbrokenPieceRange(GridCellSize);
}

void Level::OnLevelProgressE(float Progress, int32_t NumPolygonsDestroyed) {
  OnLevelProgressEvent.Raise(Progress, NumPolygonsDestroyed);
}

void Level::OnBonusClaimE(Bonus* BComp) { OnBonusClaimEvent.Raise(BComp); }

void Level::OnAppearSet() {
  if (CameraMoveInOut* camera = CamMove.Get()) camera->MoveIn();
}

void Level::OnAppearCompleteEvent() {
  // Switched on before the callback, which may start play at once and needs pieces that can be
  // hit.
  if (GameObject* pieces = PiecesObject()) pieces->SetActive(true);
  if (OnAppearCompleteCallback) OnAppearCompleteCallback();
}

}  // namespace pigmenta
