#pragma once
// LevelCTR: the one component of the game scene that runs the life of a level. It builds the
// level's picture, waits for its artwork to appear, starts play, watches the catapult and the
// picture, ends the level as solved or failed, and moves on to the next level, a retry or a
// level chosen in the gallery. The game root finds it when "InGame" has loaded.
//
// The shell half (which shells a level starts with, running dry, failing, continuing with
// bought shells, bonus shells) lives in LevelCTRShells.cpp; the tutorial-hand hooks in
// LevelCTRTutor.cpp. The game scene's template wires the display, the catapult, the level's
// place and the camera's gradient (a scene without one says so when it is built); should one
// still be missing, the steps that need it are skipped.
//
// When it wakes, the controller announces itself and the level on screen in the world's
// services: the game root keeps it as its LevelController, and the rockets ask it for paths.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "config/SharedTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/LevelTypes.h"
#include "ui/LevelFlow.h"

namespace pigmenta {

class Bonus;
class Catapult;
class CameraGradientBackground;
class FLevelInfo;
class GameObject;
class Level;
class Shell;
class Transform;
class TutorHand;
class UILevelCTR;

class LevelCTR final : public LevelFlow {
  PG_COMPONENT(LevelCTR)
 public:
  using State = LevelState;

  // OnLevelProgressEvent and OnCatapultUpdateEvent come with the face the display sees (LevelFlow).
  /// Play of a level starts.
  Event<> OnLevelStartEvent;
  /// The player broke much of the picture quickly.
  Event<> OnExclamationEvent;

  // Scene wiring (required).
  Ref<UILevelCTR> LevelUI;
  Ref<Catapult> LevelCatapult;
  /// Where levels are placed: a level becomes a child of this object's transform.
  Ref<GameObject> LevelPosition;
  /// The main camera's gradient, which takes each level's colours.
  Ref<::pigmenta::CameraGradientBackground> CameraGradientBackground;
  /// Template name of the tutorial hand (made under the catapult on first use).
  std::string TutorHandPrefab = "TutorHand";
  /// The hand instance, made on first use.
  Ref<::pigmenta::TutorHand> TutorHand;

  // Tuning (seconds and fractions of the picture).
  float ExclamationTime = 5.0f;
  float ExclamationDelta = 0.3f;

  // Play state (read by the display and the dump).
  int32_t NumShotsMade = 0;
  float CurrentAttemptCoef = 1.0f;
  bool bCatapultIsEmpty = false;
  bool bCatapultEmptyCoroutineRunning = false;
  float LevelProgressLastUpdate = 0.0f;
  float LevelProgressPrevious = 0.0f;
  float ExclamationCurrentPDelta = 0.0f;
  float ExclamationCurrentTDelta = 0.0f;

  /// The level on screen, if any.
  Level* CurrentLevel() const { return currentLevel_.Get(); }
  State CurrentState() const override { return state_; }
  /// The definition of the level on screen; nullptr without one.
  const FLevelInfo* CurrentLevelInfo() const;
  /// The main camera's gradient; nullptr when the scene did not wire it.
  ::pigmenta::CameraGradientBackground* CGBackground() const { return CameraGradientBackground.Get(); }

  /// Registers the controller and the level on screen in the world's services.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Called from outside.

  /// Play: the in-game display now (bShowInGameUI) or once the artwork has appeared.
  void StartLevel(bool bShowInGameUI) override;
  void StartNextLevel() override;
  void RetryLevel() override;
  /// The continue button of a solved picture.
  void SetNextLevel() override;
  /// The back button during play: one life, the replay menu.
  void LeaveLevel() override;
  /// A picture chosen in the gallery (level number 0).
  void StartLevelFromGallery(const std::string& LName) override;
  /// A full-screen panel covers (false) or uncovers (true) the game: the catapult follows.
  void SetShow(bool IsShow) override;
  /// Paths up through the unbroken pieces for the rockets; empty without a level.
  std::vector<std::deque<Vec3>> GetUnbrokenPiecePositions(Vec2 GridCellSize) const;

  // Shells, failure and continue.

  void RestartCatapult(const FLevelInfo* LInfo);
  std::vector<StrInt> GetShellsForLevel(const FLevelInfo& LInfo);
  /// Random levels alternate one shell more and one less; never an empty queue.
  void ModifyShells(std::vector<StrInt>& ShellsToSet, int32_t Lvl);
  void AddShellToCatapult(const std::string& UID, int32_t Amount) override;
  void OnCatapultUpdateE(bool IsShootMade, bool IsOnLaunch, const std::vector<StrInt>& Shells,
                         const std::vector<Ref<Shell>>& ActiveShells, GameObject* LoadedShell);
  void OnLevelFail();
  /// The extra-shells panel's continue: one entry per bought shell.
  void OnContinueWithExtraShells(const std::vector<std::string>& ExtraShells) override;
  /// A bonus of the level was collected: its shells go into the catapult (and fly to the
  /// shell bar), or its resource goes to the player and flies to its counter. A missing
  /// bonus is ignored.
  void OnBonusClaimE(Bonus* BComp);
  /// Flies min(Amount, 4) images of the shell `ID` from the world position `Pos` to the
  /// display's next shell of that kind, 0.08 s apart, each over 1 s; they go when they land.
  Routine AnimateAddShellsToCatapult(int32_t Amount, Vec3 Pos, std::string ID);

  // The level's life.

  /// A new instance of the picture template "<UID>_level" (no parent); nullptr with an error
  /// line when the name is empty or there is no such template.
  GameObject* GeneratePolyLevelGO(const std::string& UID);
  /// Builds the "Level" object around the picture (inactive, placed on LevelPosition, scaled,
  /// the camera gradient switched to its colours); nullptr with an error line on failure.
  GameObject* CreateLevel(const std::string& LevelName, int32_t LNum);
  void LoadLevel(int32_t LevelNum, std::string LevelName);
  void ActivateLevel(const std::string& LevelName, int32_t LevelNum);
  void DestroyCurrentLevel();
  void SetStartEvent();
  void HideCatapult();
  void ShowMenuAfterFail(bool Left);
  void OnLevelProgressE(float Progress, int32_t NumPolygonsDestroyed);
  void UpdateExclamationValues(float DeltaProgress, float DeltaTime);
  void OnAppearComplete();
  void OnSolvedLevelDisappeared();
  /// The level that follows a solved level numbered `solvedNum` (0 for a gallery level): the
  /// next number, or the game root's level to load once that reaches the player's level.
  static int32_t LevelAfterSolved(int32_t solvedNum);
  /// Starts parsing the picture that follows the solved level `solvedNum` while the solved
  /// one pulses and fades, so the next level only builds it.
  void PreloadNextPicture(int32_t solvedNum);

  // Tutorial hand.

  void InitTutorHand();
  bool ShowTutorHandFirstTimeIfNeed();
  void ShowTutorHand(float Delay);
  void StopShowTutorHand(bool IsCatapultHidden);

 private:
  void SetState(State state);
  /// The display's face for `state`, with the level's sticker.
  void ShowDisplayForState(State state);
  void SubscribeToLevelProgressEvent(bool bSubscribe);
  void SubscribeToCatapultUpdateEvent(bool bSubscribe);
  void SubscribeToCatapultStartTouchEvent(bool bSubscribe);
  void SubscribeOthersManagers(bool bSubscribe);
  Routine OnCatapultEmptyCoroutine();
  Routine TutorHandTimer();
  /// The hand exists, is hidden and may come back by its timer.
  bool TutorHandWaiting() const;
  Routine HideLoader();
  float SceneTime() const;

  friend constexpr auto PgReflectFields(const LevelCTR*);

  State state_ = State::START;
  Ref<Level> currentLevel_;
  RoutineHandle tutorHandCor_;
  Connection levelProgressConnection_;
  Connection bonusClaimConnection_;
  Connection catapultUpdateConnection_;
  Connection rightDirectionConnection_;
};

}  // namespace pigmenta
