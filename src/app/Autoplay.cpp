#include "app/Autoplay.h"

#include <cmath>
#include <vector>

#include "app/AppHost.h"
#include "app/AutoplayAim.h"
#include "app/AutoplayShellChoice.h"
#include "app/AutoplayShotModel.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "level/Level.h"
#include "level/PolyMeshBreakable.h"
#include "level/catapult/Catapult.h"
#include "level/catapult/ShootGesture.h"
#include "services/Ads.h"
#include "config/ConfigManager.h"
#include "config/SettingsRecords.h"
#include "state/AchievementsManager.h"
#include "state/HealthManager.h"
#include "state/ResourcesManager.h"
#include "ui/AchievementsButton.h"
#include "ui/BasePanel.h"
#include "ui/Panel.h"
#include "ui/PlayButton.h"
#include "ui/UILevelCTR.h"
#include "ui/UIManager.h"
#include "ui/panels/AchievementsPanel.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/DailyBonusPanel.h"

namespace pigmenta {
namespace {
constexpr const char* kSource = "autoplay";
// A person looks before each touch; this also lets panels finish their entrance.
constexpr double kThinkSeconds = 0.35;
// Below this a person keeps the gems and replays instead of buying shells.
constexpr int32_t kGemsToSpend = 40;
// A person watches a shot land and its breaks settle before aiming the next one, but does not
// wait for a shell that wanders about.
constexpr double kWatchSeconds = 3.0;
constexpr double kSettleSeconds = 0.6;

nlohmann::json Click(const std::string& target) {
  return {{"op", "click"}, {"target", target}, {"timeout", 2.0}, {"optional", true}};
}
nlohmann::json WaitStep(double seconds) { return {{"op", "wait"}, {"seconds", seconds}}; }

bool ActiveButton(const Button* button) {
  return button && button->GetGameObject().ActiveInHierarchy() && button->IsInteractable();
}

PolyMeshBreakable* Picture(const LevelCTR& controller) {
  Level* level = controller.CurrentLevel();
  return level ? level->GetMeshLevel() : nullptr;
}
}  // namespace

Autoplay::Autoplay(AppHost& host, ScriptRunner& runner, int levelsToSolve, uint64_t seed)
    : host_(host), runner_(runner), levelsToSolve_(levelsToSolve), aim_(seed) {}

void Autoplay::OnFrameBegin(World& world) {
  if (done_ || !runner_.IsIdle()) return;
  if (runner_.IsFinished()) {  // a fed step failed outright
    GiveUp(world, "a step could not be carried out");
    return;
  }
  if (world.Time().gameTime - lastProgressAt_ > kStuckSeconds) {
    GiveUp(world, "nothing has happened for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s");
    return;
  }
  nlohmann::json step = Decide(world);
  if (done_) return;
  if (step.is_null()) {
    runner_.Feed(WaitStep(0.1), kSource);
    return;
  }
  if (step["op"] == "click") runner_.Feed(WaitStep(kThinkSeconds), kSource);
  runner_.Feed(std::move(step), kSource);
}

void Autoplay::GiveUp(World& world, const std::string& why) {
  const auto* controller = world.FindObjectOfType<LevelCTR>();
  LogError("autoplay: cannot go on after {0} of {1} levels: {2} (scene {3}, state {4})", solved_, levelsToSolve_, why,
           world.SceneName(), controller ? std::string(EnumName(controller->CurrentState())) : std::string("none"));
  done_ = true;
  host_.RequestExit(AppHost::kExitAutoplayStuck);
}

nlohmann::json Autoplay::Decide(World& world) {
  // A person watches a video to its end without touching anything.
  if (const Ads* ads = world.Services().Get<Ads>(); ads && ads->IsBusy()) {
    lastProgressAt_ = world.Time().gameTime;
    return nullptr;
  }
  if (PigmentaGame::Exist()) {
    if (UIManager* ui = PigmentaGame::I()->UI.Get()) {
      const auto& panels = ui->Panels();
      const Panel* top = panels.empty() ? nullptr : panels.back().Get();
      // A person taps the panel seen in front, which is not always the last one opened.
      if (const Graphic* seen = top ? host_.UI().Raycast(world, host_.UI().ScreenSize() * 0.5f) : nullptr) {
        const auto* front = seen->GetGameObject().GetComponentInParent<Panel>();
        for (const Ref<Panel>& open : panels) {
          if (front && open.Get() == front) top = front;
        }
      }
      if (top) {
        // A person waits for a panel to finish coming in or going away before touching it.
        const auto* popup = dynamic_cast<const BasePanel*>(top);
        if (popup && !popup->CanClose()) return nullptr;
        return DecideInPanel(world, top->TypeName());
      }
      if (ui->IsPanelShowing || ui->IsPanelClosing) return nullptr;
    }
  }
  if (world.SceneName() != "InGame") return nullptr;  // the boot screen
  return DecideInLevel(world);
}

nlohmann::json Autoplay::DecideInPanel(World& world, std::string_view panel) {
  lastProgressAt_ = std::max(lastProgressAt_, world.Time().gameTime - kStuckSeconds + 20.0);
  if (panel == "TermsPanel") return Click("TermsPanel.AcceptButton");
  if (panel == "AddShellsPanel") {
    const auto* shop = world.FindObjectOfType<AddShellsPanel>();
    if (!shop) return nullptr;
    const Button* replay = shop->ReplayButton.Get();
    if (!replay || !replay->GetGameObject().ActiveInHierarchy()) {
      // The gift, or the replay offer: free shells for a video, which a person takes.
      return Click("ShellView.MainButton");
    }
    // Out of shells: buy the first offer when the gems allow, else decline and replay.
    if (!shop->ShellsToAddList.empty()) {
      boughtShells_ += static_cast<int>(shop->ShellsToAddList.size());  // one shell per offer
      return Click("AddShellsPanel.ReplayButton");
    }
    const int32_t gems = PigmentaGame::I()->Resources ? PigmentaGame::I()->Resources->GetRes(ResType::GEMS).Value() : 0;
    if (gems >= kGemsToSpend && buyAttempts_++ % 2 == 0) return Click("ShellView.MainButton");
    return Click("AddShellsPanel.CloseButton");
  }
  if (panel == "SubGiftPanel") return Click("SubGiftPanel.OkButton");
  if (panel == "GetHealthPanel") return DecideWithoutLives(world);
  if (panel == "NoResPanel") return Click("NoResPanel.CloseButton");
  if (panel == "DailyBonusPanel") {
    // Today's tile when there is one (taking it closes the panel), else the close button.
    const auto* bonus = world.FindObjectOfType<DailyBonusPanel>();
    if (bonus && ActiveButton(bonus->TodayButton.Get())) return Click("DailyBonusPanel.TodayButton");
    return Click("DailyBonusPanel.CloseButton");
  }
  if (panel == "AchievementsPanel") {
    // Every finished achievement is claimed, one tap at a time, then the panel closed.
    const auto* achievements = world.FindObjectOfType<AchievementsPanel>();
    if (achievements && ActiveButton(achievements->FirstClaimButton.Get())) {
      return Click("AchievementsPanel.FirstClaimButton");
    }
    return Click("AchievementsPanel.CloseButton");
  }
  return Click(std::string(panel) + ".CloseButton");
}

nlohmann::json Autoplay::DecideInLevel(World& world) {
  LevelCTR* controller = world.FindObjectOfType<LevelCTR>();
  UILevelCTR* display = world.FindObjectOfType<UILevelCTR>();
  if (!controller || !display) return nullptr;
  PolyMeshBreakable* picture = Picture(*controller);
  if (picture && picture->PiecesLeft != piecesLeftSeen_) {
    piecesLeftSeen_ = picture->PiecesLeft;
    lastProgressAt_ = world.Time().gameTime;
  }
  switch (controller->CurrentState()) {
    case LevelCTR::State::GAME:
      retryCounted_ = false;
      if (picture && picture->IsComplete()) {
        if (!solvedCounted_) {
          solvedCounted_ = true;
          CountSolved(world, controller->CurrentLevelInfo() ? controller->CurrentLevelInfo()->Num : 0);
          if (done_) return nullptr;
        }
        return ActiveButton(display->ContinueButton.Get()) ? Click("UILevelCTR.ContinueButton") : nullptr;
      }
      return Shot(world);
    case LevelCTR::State::START:
    case LevelCTR::State::NEXT:
    case LevelCTR::State::RETRY: {
      // A failed try: the next one plays the level another way.
      if (controller->CurrentState() == LevelCTR::State::RETRY && !retryCounted_) ++attempts_;
      retryCounted_ = controller->CurrentState() == LevelCTR::State::RETRY;
      switchTriedAt_ = -1;
      solvedCounted_ = false;
      const PlayButton* play = display->PlayButton.Get();
      if (!play || !ActiveButton(play->Button.Get())) return nullptr;
      // A finished achievement is worth a look before the next level, once per level seen.
      const auto* achievements = world.Services().Get<AchievementsManager>();
      const auto* missions = world.FindObjectOfType<AchievementsButton>();
      if (achievements && achievements->CountClaimable() > 0 && missions && ActiveButton(missions->Button.Get()) &&
          claimVisitAtSolved_ != solved_) {
        claimVisitAtSolved_ = solved_;
        return Click("AchievementsButton.Button");
      }
      // Without a life, Play opens the offer of one (DecideWithoutLives).
      return Click("UILevelCTR.PlayButton");
    }
    default:
      return nullptr;
  }
}

nlohmann::json Autoplay::DecideWithoutLives(World& world) {
  const PigmentaGame* game = PigmentaGame::I();
  const ResourcesManager* wallet = game->Resources.Get();
  const HealthManager* health = game->HealthManager.Get();
  if (wallet && wallet->GetRes(ResType::HEALTH).Value() > 0) return Click("GetHealthPanel.CloseButton");
  const ConfigManager* config = game->ConfigManager.Get();
  if (config && config->GeneralSettings && wallet && wallet->IsHasRes(&config->GeneralSettings->HealthSettings.Cost)) {
    return Click("GetHealthPanel.GemsButton");
  }
  // Short of gems, a person takes the life a video offers before waiting for the refill.
  if (const Ads* ads = world.Services().Get<Ads>(); ads && ads->HasLoadedAd(true)) {
    LogInfo("autoplay: no lives and no gems for one; watching a video for a life");
    return Click("GetHealthPanel.AdsButton");
  }
  if (!health || !health->CanRestore()) {
    GiveUp(world, "no lives, no gems to buy one and no refill to wait for");
    return nullptr;
  }
  // A person without gems puts the phone away and comes back when a life is due.
  const int64_t seconds = std::max<int64_t>(health->GetTimeSecToRestoreHealth(), 0) + 1;
  LogInfo("autoplay: no lives and no gems for one; coming back in {0} s, when the next life is due", seconds);
  lastProgressAt_ = world.Time().gameTime;
  runner_.Feed({{"op", "advance_clock"}, {"seconds", seconds}}, kSource);
  return WaitStep(1.5);  // the refill is credited at its next check
}

void Autoplay::CountSolved(World& world, int32_t level) {
  ++solved_;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStartedWall_).count();
  LogInfo("autoplay: level {0} solved ({1} of {2}) after {3} retries with {4} shells bought; {5} s of play, {6} s of wall time",
          level, solved_, levelsToSolve_, attempts_, boughtShells_, static_cast<int>(world.Time().gameTime - levelStartedAt_),
          static_cast<int>(wall));
  attempts_ = 0;
  boughtShells_ = 0;
  levelStartedAt_ = world.Time().gameTime;
  levelStartedWall_ = std::chrono::steady_clock::now();
  if (solved_ >= levelsToSolve_) {
    done_ = true;
    host_.RequestExit(0);
  }
}

nlohmann::json Autoplay::Shot(World& world) {
  const LevelCTR* controller = world.FindObjectOfType<LevelCTR>();
  const Catapult* catapult = controller ? controller->LevelCatapult.Get() : nullptr;
  PolyMeshBreakable* picture = controller ? Picture(*controller) : nullptr;
  if (!catapult || !picture || !catapult->GetLoadedShell() || picture->TotalPieces <= 0) return nullptr;
  const double now = world.Time().gameTime;
  const bool settling = !catapult->ActiveShells.empty() || now - lastProgressAt_ < kSettleSeconds;
  if (settling && now - lastShotAt_ < kWatchSeconds) return nullptr;
  std::vector<Vec2> probe;
  std::string why;
  if (!ShootGesture::ViewportPoints(catapult, 90.0f, 1.0f, probe, why)) return nullptr;  // not taking input yet
  const ConfigManager* config = PigmentaGame::Exist() ? PigmentaGame::I()->ConfigManager.Get() : nullptr;
  const AutoplayAim aim = AutoplayAim::Read(world, *catapult, *picture);
  // The shell first, through the column as a finger would.
  const float whole = static_cast<float>(picture->PiecesLeft) / static_cast<float>(picture->TotalPieces);
  const std::string wanted =
      AutoplayShellChoice::Pick(catapult->LoadedShellUID, catapult->Shells, aim, whole, attempts_, config);
  if (wanted != catapult->LoadedShellUID && switchTriedAt_ != controller->NumShotsMade) {
    switchTriedAt_ = controller->NumShotsMade;
    LogInfo("autoplay: takes {0} from the shell column for shot {1}", wanted, controller->NumShotsMade + 1);
    return Click("ShellUIView[Type=" + wanted + "].MainButton");
  }
  const AutoplayAim::Shot shot =
      aim.Best(AutoplayShotModel::Of(catapult->LoadedShellUID, config), attempts_, aim_);
  lastShotAt_ = now;
  LogDebug("autoplay: shoots {0} at {1} degrees, expecting {2} of {3} whole pieces to break", catapult->LoadedShellUID,
           shot.Angle, shot.Breaks, aim.WholeCount());
  return {{"op", "shoot"}, {"angle", shot.Angle}, {"power", 1.0}, {"timeout", 1.5}, {"optional", true}};
}

}  // namespace pigmenta
