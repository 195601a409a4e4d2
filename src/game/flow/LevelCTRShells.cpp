// The controller's shell half: the shells a level starts with, running dry, failing, and
// continuing with bought shells.
#include <algorithm>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/FLevelInfo.h"
#include "level/Level.h"
#include "level/catapult/Catapult.h"
#include "state/ResourcesManager.h"
#include "ui/UIManager.h"
#include "ui/panels/AddShellsPanel.h"

namespace pigmenta {
namespace {
// Put in front of ToString(ShellType), so a type printed as "Bomb" becomes the UID "Shell_Bomb",
// the spelling the fallback in ModifyShells also uses.
constexpr std::string_view kShellPrefix = "Shell_";
// The failure check waits for the picture to settle: this long without news, polled this often,
// at most this many times (5 s), so pieces still breaking under the last hit delay the verdict.
constexpr float kQuietSeconds = 0.5f;
constexpr float kPollSeconds = 0.25f;
constexpr int32_t kLoopBreaker = 20;
}  // namespace

// With no definition, an empty shell list or no catapult this logs an error and leaves the
// catapult's current shells as they are.
void LevelCTR::RestartCatapult(const FLevelInfo* LInfo) {
  Catapult* catapult = LevelCatapult.Get();
  if (!LInfo || LInfo->Shells.empty() || !catapult) {
    LogError("{0} Restart catapult FAILED!", GetGameObject().Name());
    return;
  }
  catapult->SetShells(GetShellsForLevel(*LInfo));
}

// Builds a fresh queue in the definition's order, one entry per shell kind. ModifyShells works on
// this copy, so a retry starts again from the unchanged counts in LInfo.
std::vector<StrInt> LevelCTR::GetShellsForLevel(const FLevelInfo& LInfo) {
  std::vector<StrInt> queue;
  queue.reserve(LInfo.Shells.size());
  for (const ShellInt& shell : LInfo.Shells) queue.push_back(StrInt{std::string(kShellPrefix) + ToString(shell.ShellType), shell.ShellsCount});
  ModifyShells(queue, LInfo.Num);
  return queue;
}

void LevelCTR::ModifyShells(std::vector<StrInt>& ShellsToSet, int32_t Lvl) {
  // Levels numbered below the game's Level() keep their designed counts. From there on the parity
  // and the random-level test look at GetLevelToLoad(), not at Lvl.
  if (PigmentaGame::Exist() && Lvl >= PigmentaGame::I()->Level()) {
    PigmentaGame* game = PigmentaGame::I();
    const int32_t level = game->GetLevelToLoad();
    const bool odd = level % 2 != 0;
    // An odd level takes a shell away. With one entry of one shell that would empty the queue and
    // bring in the 100-bomb fallback, so this case is left alone.
    const bool lastSingleShell = ShellsToSet.size() == 1 && ShellsToSet.front().I == 1;
    if (game->IsRandomLevels(level) && !ShellsToSet.empty() && !(odd && lastSingleShell)) {
      // The result is used as an index, so this relies on Range leaving out its upper bound: three
      // entries must give 0, 1 or 2.
      const auto pick = static_cast<size_t>(GetWorld().Rng().Range(0, static_cast<int>(ShellsToSet.size())));
      // For example a count of 3 becomes 2 on an odd level and 4 on an even one; the other entries
      // keep their counts.
      ShellsToSet[pick].I += odd ? -1 : 1;
      // An entry taken from 1 to 0 is removed, so the catapult is not handed a kind with no
      // shells.
      if (ShellsToSet[pick].I < 1) ShellsToSet.erase(ShellsToSet.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  if (ShellsToSet.empty()) {
    ShellsToSet.push_back(StrInt{"Shell_Bomb", 100});
    LogError("{0} Bad shells params for level!", GetGameObject().Name());
  }
}

void LevelCTR::AddShellToCatapult(const std::string& UID, int32_t Amount) {
  if (Catapult* catapult = LevelCatapult.Get()) catapult->AddShell(StrInt{UID, Amount});
}

void LevelCTR::OnCatapultUpdateE(bool IsShootMade, bool IsOnLaunch, const std::vector<StrInt>& Shells,
                                 const std::vector<Ref<Shell>>& ActiveShells, GameObject* LoadedShell) {
  // A launch, or any update while the hand is hidden and ready, may start the hand's timer. A held
  // routine handle keeps further updates from starting a second one, and an update without a
  // loaded shell cancels it.
  if (IsOnLaunch || TutorHandWaiting()) {
    if (!LoadedShell) {
      StopShowTutorHand(false);
    } else if (tutorHandCor_.IsEmpty()) {
      tutorHandCor_ = StartRoutine(TutorHandTimer());
    }
    if (IsOnLaunch) {
      // A launch report without a shot ends here: it neither counts as a shot, nor resets the
      // quiet time, nor reaches the listeners.
      if (!IsShootMade) return;
      ++NumShotsMade;
    }
  }
  // OnCatapultEmptyCoroutine measures its quiet time from here, so each update that gets this far
  // puts the verdict off.
  LevelProgressLastUpdate = SceneTime();
  // Shells still in ActiveShells count as left, so the last shot can finish its work before the
  // level may fail.
  const bool anyLeft = !Shells.empty() || LoadedShell || !ActiveShells.empty();
  bCatapultIsEmpty = !anyLeft;
  // The flag allows one failure check at a time; updates arriving during it only move the
  // timestamp and the empty flag it reads.
  if (bCatapultIsEmpty && !bCatapultEmptyCoroutineRunning) StartRoutine(OnCatapultEmptyCoroutine());
  OnCatapultUpdateEvent.Raise(IsShootMade, IsOnLaunch, Shells, ActiveShells, LoadedShell);
}

Routine LevelCTR::OnCatapultEmptyCoroutine() {
  bCatapultEmptyCoroutineRunning = true;
  co_await NextFrame();
  if (!currentLevel_) {
    LogError("{0} Current level is null!!!", GetGameObject().Name());
    bCatapultEmptyCoroutineRunning = false;
    co_return;
  }
  int32_t loopBreaker = kLoopBreaker;
  // With the last update at 10.0 and the first test at 10.1, the polls at 10.1 and 10.35 wait on
  // and the one at 10.6 ends the loop.
  while (SceneTime() - LevelProgressLastUpdate < kQuietSeconds && loopBreaker > 0) {
    co_await Seconds(kPollSeconds);
    --loopBreaker;
  }
  // Read again after the waits: the level may be gone or solved by now, or a later update may have
  // found shells in the catapult.
  Level* level = currentLevel_.Get();
  if (level && !level->IsComplete() && bCatapultIsEmpty) OnLevelFail();
  bCatapultEmptyCoroutineRunning = false;
}

void LevelCTR::OnLevelFail() {
  Level* level = currentLevel_.Get();
  // The RETRY test makes a failure count once; a second call before play resumes would cost
  // another health.
  if (!level || level->IsComplete() || state_ == State::RETRY) return;
  SetState(State::RETRY);
  if (!PigmentaGame::Exist()) {
    ShowMenuAfterFail(false);
    return;
  }
  PigmentaGame* game = PigmentaGame::I();
  if (ResourcesManager* wallet = game->Resources.Get()) wallet->RemoveHealth(1);
  const ConfigManager* config = game->ConfigManager.Get();
  UIManager* panels = game->UI.Get();
  if (config && config->GeneralSettings && !config->GeneralSettings->AddShellsList.empty() && panels) {
    // The panel's callbacks can run after this controller is gone, so they hold a Ref and do
    // nothing once it is empty.
    Ref<LevelCTR> self(this);
    AddShellsPanel* offer = panels->ShowAddShellsPanel(
        config->GeneralSettings->AddShellsList, CurrentAttemptCoef,
        [self](const std::vector<std::string>& bought) {
          if (LevelCTR* controller = self.Get()) controller->OnContinueWithExtraShells(bought);
        },
        [self] {
          if (LevelCTR* controller = self.Get()) controller->ShowMenuAfterFail(false);
        },
        0);
    // Without a panel the player would be left with no choice to make, so control falls through to
    // the menu.
    if (offer) {
      offer->ShowFailure();  // the player is told why the level stopped and what it cost
      return;
    }
  }
  ShowMenuAfterFail(false);
}

void LevelCTR::OnContinueWithExtraShells(const std::vector<std::string>& ExtraShells) {
  if (ExtraShells.empty()) {
    ShowMenuAfterFail(false);
    return;
  }
  // Each UID stands for one shell, so a kind listed twice adds two.
  for (const std::string& uid : ExtraShells) AddShellToCatapult(uid, 1);
  float factor = 1.2f;
  if (PigmentaGame::Exist()) {
    PigmentaGame* game = PigmentaGame::I();
    // Gives back the one health OnLevelFail took: continuing is not charged as a failed try.
    if (ResourcesManager* wallet = game->Resources.Get()) wallet->AddHealth(1, false);
    if (const ConfigManager* config = game->ConfigManager.Get()) factor = config->GetAddShellsPriceCoeff();
  }
  // Leaving RETRY lets OnLevelFail act again when the bought shells run out too.
  SetState(State::GAME);
  // The next offer is opened with this coefficient. At a factor of 1.2, a coefficient of 1 grows
  // to 1.2 and then 1.44 over two continues.
  CurrentAttemptCoef *= factor;
}

}  // namespace pigmenta
