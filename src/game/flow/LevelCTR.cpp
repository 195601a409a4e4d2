// The level's life: scene start, loading, the artwork's appearance, play, progress and the
// solve, the next level, a retry, leaving, a gallery pick.
#include "game/flow/LevelCTR.h"

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "fx/CameraGradientBackground.h"
#include "game/PigmentaGame.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/PolyArtLevel.h"
#include "level/catapult/Catapult.h"
#include "services/Analytics.h"
#include "services/PoolExtensionMethods.h"
#include "services/SoundManager.h"
#include "state/AchievementsManager.h"
#include "state/ResourcesManager.h"
#include "ui/LoaderBetween.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"

namespace pigmenta {

// The four scene links are declared required, while the prefab name, tuning and play state are
// plain fields. The private state_ is described by hand so that it appears under the name
// "CurrentState"; the friend declaration of PgReflectFields in the class is what lets this list
// reach it.
PG_REFLECT(LevelCTR, PG_REQUIRED(LevelUI), PG_REQUIRED(LevelCatapult), PG_REQUIRED(LevelPosition),
           PG_REQUIRED(CameraGradientBackground), PG_FIELD(TutorHandPrefab),
           PG_FIELD(ExclamationTime), PG_FIELD(ExclamationDelta), PG_FIELD(NumShotsMade), PG_FIELD(CurrentAttemptCoef),
           PG_FIELD(bCatapultIsEmpty), PG_FIELD(bCatapultEmptyCoroutineRunning), PG_FIELD(LevelProgressLastUpdate),
           PG_FIELD(LevelProgressPrevious), PG_FIELD(ExclamationCurrentPDelta), PG_FIELD(ExclamationCurrentTDelta),
           ::pigmenta::detail::FieldDesc<&LevelCTR::state_>{"CurrentState"})
PG_EXPORT_COMPONENT(LevelCTR)

float LevelCTR::SceneTime() const { return static_cast<float>(GetWorld().Time().TimeSinceSceneLoad()); }

const FLevelInfo* LevelCTR::CurrentLevelInfo() const {
  const Level* level = currentLevel_.Get();
  return level ? level->LevelInfo() : nullptr;
}

// Only records the state and leaves the display alone. Callers show the matching face themselves,
// at once or from OnAppearComplete, which reads the state recorded here.
void LevelCTR::SetState(State state) { state_ = state; }

// The sticker is written before the elements are shown, and is reset to NONE without a level, so
// the display never shows a face with the previous level's sticker.
void LevelCTR::ShowDisplayForState(State state) {
  UILevelCTR* ui = LevelUI.Get();
  if (!ui) return;
  const FLevelInfo* info = CurrentLevelInfo();
  ui->LevelSticker = info ? info->Sticker : Sticker::NONE;
  ui->ShowElementsForState(state);
}

void LevelCTR::Awake() {
  // Before the scene-loaded event, so the game root finds the controller there.
  ServiceRegistry& services = GetWorld().Services();
  // The registry only borrows the controller, so OnDestroy has to take the entry out again.
  services.AddBorrowed<LevelCTR>(*this);
  // Reads currentLevel_ at every lookup, so one registration serves all the levels this controller
  // goes through, and gives nullptr between two levels.
  services.AddResolver<Level>([self = Ref<LevelCTR>(this)]() -> Level* {
    const LevelCTR* controller = self.Get();
    return controller ? controller->CurrentLevel() : nullptr;
  });
}

void LevelCTR::Start() {
  SubscribeOthersManagers(true);
  if (UILevelCTR* ui = LevelUI.Get()) ui->Init(this, LevelCatapult.Get());
  // Set before LoadLevel: when the artwork has appeared, OnAppearComplete picks the display by
  // this state.
  SetState(State::START);
  SubscribeToCatapultUpdateEvent(true);
  DestroyCurrentLevel();
  if (PigmentaGame::Exist()) {
    PigmentaGame* game = PigmentaGame::I();
    LoadLevel(game->GetLevelToLoad(), "");
    game->GiveSubGiftIfNeed();
  } else {
    LoadLevel(1, "");
  }
  StartRoutine(HideLoader());
}

void LevelCTR::OnDestroy() {
  ServiceRegistry& services = GetWorld().Services();
  // Entries are removed only while they are still this controller's; if another one has registered
  // since, its entries stay.
  if (services.Get<LevelCTR>() == this) {
    services.Remove<LevelCTR>();
    services.Remove<Level>();
  }
  levelProgressConnection_.Disconnect();
  catapultUpdateConnection_.Disconnect();
  rightDirectionConnection_.Disconnect();
  SubscribeOthersManagers(false);
}

Routine LevelCTR::HideLoader() {
  // The display handed this overlay to the panel manager when it was initialised.
  LoaderBetween* loader = LevelUI ? LevelUI->SceneLoader.Get() : nullptr;
  if (loader) co_await loader->Hide();
}

void LevelCTR::SubscribeOthersManagers(bool bSubscribe) {
  if (AchievementsManager* achievements = GetWorld().Services().Get<AchievementsManager>()) {
    achievements->SubscribeToEvents(OnLevelStartEvent, OnLevelProgressEvent, bSubscribe);
  }
}

// Drops the old connections before making new ones, so repeated calls never deliver an event
// twice; with false, or without a level, it only disconnects. The two catapult subscriptions below
// work the same way.
void LevelCTR::SubscribeToLevelProgressEvent(bool bSubscribe) {
  levelProgressConnection_.Disconnect();
  bonusClaimConnection_.Disconnect();
  Level* level = currentLevel_.Get();
  if (!bSubscribe || !level) return;
  levelProgressConnection_ =
      level->OnLevelProgressEvent.Connect([this](float progress, int32_t destroyed) { OnLevelProgressE(progress, destroyed); });
  bonusClaimConnection_ = level->OnBonusClaimEvent.Connect([this](Bonus* bonus) { OnBonusClaimE(bonus); });
}

void LevelCTR::SubscribeToCatapultUpdateEvent(bool bSubscribe) {
  catapultUpdateConnection_.Disconnect();
  Catapult* catapult = LevelCatapult.Get();
  if (!bSubscribe || !catapult) return;
  catapultUpdateConnection_ = catapult->OnCatapultUpdateEvent.Connect(
      [this](bool shot, bool launch, const std::vector<StrInt>& shells, const std::vector<Ref<Shell>>& active,
             GameObject* loaded) { OnCatapultUpdateE(shot, launch, shells, active, loaded); });
}

// Connected by SetStartEvent and dropped when the level is left or the next one is requested, so a
// chosen direction stops the tutorial hand only during play.
void LevelCTR::SubscribeToCatapultStartTouchEvent(bool bSubscribe) {
  rightDirectionConnection_.Disconnect();
  Catapult* catapult = LevelCatapult.Get();
  if (!bSubscribe || !catapult) return;
  rightDirectionConnection_ = catapult->OnRightDirectionChoosedEvent.Connect([this] { StopShowTutorHand(false); });
}

// A given name wins over the number. With an empty name the config looks it up by number; a
// gallery pick passes its name with number 0, and that 0 ends up as the level's Num.
void LevelCTR::LoadLevel(int32_t LevelNum, std::string LevelName) {
  if (LevelName.empty() && PigmentaGame::Exist()) {
    if (ConfigManager* config = PigmentaGame::I()->ConfigManager.Get()) LevelName = config->GetLevelByID(LevelNum);
  }
  ActivateLevel(LevelName, LevelNum);
}

void LevelCTR::ActivateLevel(const std::string& LevelName, int32_t LevelNum) {
  GameObject* object = CreateLevel(LevelName, LevelNum);
  Level* level = object ? object->GetComponent<Level>() : nullptr;
  if (!level || !level->LevelInfo()) {
    LogError("{0} Activate Level FAILED!", GetGameObject().Name());
    return;
  }
  // Must be set before activation and Appear: the subscription, the Level lookup and
  // OnAppearComplete all read currentLevel_.
  currentLevel_ = level;
  object->SetActive(true);
  SubscribeToLevelProgressEvent(true);
  level->Appear(true);
}

// Unsubscribes first, so nothing the level raises while it is torn down counts as progress or a
// bonus. The reference is cleared at once, so later steps see no level even if the object goes
// later.
void LevelCTR::DestroyCurrentLevel() {
  SubscribeToLevelProgressEvent(false);
  if (Catapult* catapult = LevelCatapult.Get()) catapult->DestroyActiveShells();
  if (Level* level = currentLevel_.Get()) ExtensionMethods::CustomDestroy(&level->GetGameObject());
  currentLevel_.Reset();
}

void LevelCTR::OnAppearComplete() {
  switch (state_) {
    case State::START:
    case State::NEXT:
      ShowDisplayForState(state_);
      break;
    // Reached when StartLevel(false) ran while the artwork was still appearing, as for a gallery
    // pick: the start steps it left out happen now.
    case State::GAME:
      ShowDisplayForState(state_);
      SetStartEvent();
      break;
    default:
      break;
  }
}

// With true, play begins at once. With false only the menu is hidden, and OnAppearComplete
// finishes the start, which needs the GAME state set here.
void LevelCTR::StartLevel(bool bShowInGameUI) {
  NumShotsMade = 0;
  SetState(State::GAME);
  CurrentAttemptCoef = 1.0f;
  if (currentLevel_ && LevelCatapult) {
    if (bShowInGameUI) {
      ShowDisplayForState(State::GAME);
      SetStartEvent();
    } else if (UILevelCTR* ui = LevelUI.Get()) {
      ui->HideMenuUI();
    }
  }
  if (!PigmentaGame::Exist()) return;
  PigmentaGame* game = PigmentaGame::I();
  const ConfigManager* config = game->ConfigManager.Get();
  UIManager* panels = game->UI.Get();
  if (!config || !config->GeneralSettings || !panels) return;
  // The panel puts the picked shell into the catapult itself; play is already running.
  panels->ShowSubGiftShellsPanel(config->GeneralSettings->SubsSettings.ShellsList, nullptr);
}

void LevelCTR::StartNextLevel() { StartLevel(true); }

void LevelCTR::SetStartEvent() {
  Level* level = currentLevel_.Get();
  // The catapult gets its shells before Show and before the start event, so listeners meet a
  // loaded catapult.
  RestartCatapult(level ? level->LevelInfo() : nullptr);
  if (level) level->LevelEntriesStart();
  if (Catapult* catapult = LevelCatapult.Get()) catapult->Show();
  OnLevelStartEvent.Raise();
  if (PigmentaGame::Exist()) {
    PigmentaGame* game = PigmentaGame::I();
    if (SoundManager* sound = game->SoundManager.Get()) sound->PlaySound(SoundType::LEVEL_START);
    game->CanCheckDiamond = false;
  }
  if (Analytics* analytics = GetWorld().Services().Get<Analytics>()) {
    const FLevelInfo* info = level ? level->LevelInfo() : nullptr;
    analytics->StartLevel(info ? info->Num : 0);
  }
  SubscribeToCatapultStartTouchEvent(true);
  InitTutorHand();
  // The timer starts only if the first-time hand was not shown and no timer is held, so restarts
  // do not stack timers.
  if (!ShowTutorHandFirstTimeIfNeed() && tutorHandCor_.IsEmpty()) tutorHandCor_ = StartRoutine(TutorHandTimer());
}

// Progress is the broken fraction of the picture, and 1 means solved. The handler turns totals
// into steps, for example 0.25 then 0.4 gives a step of 0.15, and either ends the level or feeds
// the step to the exclamation check.
void LevelCTR::OnLevelProgressE(float Progress, int32_t NumPolygonsDestroyed) {
  const float now = SceneTime();
  const float deltaTime = now - LevelProgressLastUpdate;
  const float deltaProgress = Progress - LevelProgressPrevious;
  LevelProgressLastUpdate = now;
  LevelProgressPrevious = Progress;
  if (Progress >= 1.0f) {
    ExclamationCurrentPDelta = ExclamationCurrentTDelta = 0.0f;
    // The next picture counts from 0 again. Left at 1, its first report of 0.1 would give a step
    // of -0.9 and be ignored.
    LevelProgressPrevious = 0.0f;
    if (Level* level = currentLevel_.Get()) {
      level->MakeLevelEntriesAppear(false);
      level->SetPulse();
    }
    HideCatapult();
    if (PigmentaGame::Exist()) {
      const FLevelInfo* info = CurrentLevelInfo();
      PigmentaGame::I()->OnLevelComplete(info ? info->Num : 0);
      PreloadNextPicture(info ? info->Num : 0);
    }
  } else {
    UpdateExclamationValues(deltaProgress, deltaTime);
  }
  OnLevelProgressEvent.Raise(Progress, NumShotsMade, NumPolygonsDestroyed);
}

// Sums progress until it reaches ExclamationDelta, then raises the event if the time summed so far
// is within ExclamationTime, and starts over either way. With 0.3 and 5 s, a step of 0.2 after 2 s
// stores 0.2 and 2; another 0.2 makes 0.4, and 2 <= 5 raises the event. The step that reaches the
// threshold does not add its own time.
void LevelCTR::UpdateExclamationValues(float DeltaProgress, float DeltaTime) {
  if (!(DeltaProgress > 0.0f) || DeltaTime < 0.0f) return;
  ExclamationCurrentPDelta += DeltaProgress;
  if (ExclamationCurrentPDelta >= ExclamationDelta) {
    if (ExclamationCurrentTDelta <= ExclamationTime) OnExclamationEvent.Raise();
    ExclamationCurrentPDelta = ExclamationCurrentTDelta = 0.0f;
  } else {
    ExclamationCurrentTDelta += DeltaTime;
  }
}

void LevelCTR::SetNextLevel() {
  HideCatapult();
  // Set before the next level loads, so that its appearance shows the NEXT face.
  SetState(State::NEXT);
  Ref<LevelCTR> self(this);
  if (Level* level = currentLevel_.Get()) {
    // The solved level stays current while it fades; the next one is loaded from the callback. The
    // callback holds a Ref, so it does nothing if the controller has gone by then.
    level->Disappear([self] {
      if (LevelCTR* controller = self.Get()) controller->OnSolvedLevelDisappeared();
    });
  }
  if (UILevelCTR* ui = LevelUI.Get()) ui->HideInGameUI();
  SubscribeToCatapultStartTouchEvent(false);
}

// With the player at level 8, solving 5 gives 6, while solving 7 gives 8, which is not below 8, so
// the root chooses. A gallery level, number 0, leads to 1. PreloadNextPicture uses the same rule,
// so both agree on the next picture.
int32_t LevelCTR::LevelAfterSolved(int32_t solvedNum) {
  const int32_t next = solvedNum + 1;
  if (!PigmentaGame::Exist()) return next;
  const PigmentaGame* game = PigmentaGame::I();
  return next >= game->Level() ? game->GetLevelToLoad() : next;
}

void LevelCTR::OnSolvedLevelDisappeared() {
  const FLevelInfo* info = CurrentLevelInfo();
  // The number is read before DestroyCurrentLevel, because the definition goes with the level.
  const int32_t next = LevelAfterSolved(info ? info->Num : 0);
  DestroyCurrentLevel();
  LoadLevel(next, "");
}

// Reuses the level object instead of building it again, so no appearance is awaited and play
// starts with StartLevel(true). With a game root, that start is handed over as a callback for the
// root to run.
void LevelCTR::RetryLevel() {
  if (Level* level = currentLevel_.Get()) level->Restart();
  Ref<LevelCTR> self(this);
  auto start = [self] {
    if (LevelCTR* controller = self.Get()) controller->StartLevel(true);
  };
  if (PigmentaGame::Exist()) {
    PigmentaGame::I()->RestartLevel(start);
  } else {
    start();
  }
}

void LevelCTR::LeaveLevel() {
  // Must precede ShowMenuAfterFail, which shows whatever state is recorded.
  SetState(State::RETRY);
  if (PigmentaGame::Exist()) {
    if (ResourcesManager* wallet = PigmentaGame::I()->Resources.Get()) wallet->RemoveHealth(1);
  }
  ShowMenuAfterFail(false);
}

void LevelCTR::ShowMenuAfterFail(bool /*Left*/) {
  HideCatapult();
  SubscribeToCatapultStartTouchEvent(false);
  ShowDisplayForState(state_);
}

void LevelCTR::HideCatapult() {
  if (Catapult* catapult = LevelCatapult.Get()) catapult->Hide();
  StopShowTutorHand(true);
}

void LevelCTR::StartLevelFromGallery(const std::string& LName) {
  DestroyCurrentLevel();
  // Starts the appearance; StartLevel(false) then switches to GAME, so the end of the appearance
  // begins play instead of showing a menu.
  LoadLevel(0, LName);
  StartLevel(false);
}

void LevelCTR::SetShow(bool IsShow) {
  // Outside play the call is ignored, so closing a panel over a menu does not bring the catapult
  // back.
  if (state_ != State::GAME) return;
  if (Catapult* catapult = LevelCatapult.Get()) catapult->GetGameObject().SetActive(IsShow);
}

std::vector<std::deque<Vec3>> LevelCTR::GetUnbrokenPiecePositions(Vec2 GridCellSize) const {
  const Level* level = currentLevel_.Get();
  return level ? level->GetUbrokenPiecePositions(GridCellSize) : std::vector<std::deque<Vec3>>{};
}

}  // namespace pigmenta
