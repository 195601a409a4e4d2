// The game root's level progression and the prompts between levels: which level comes next,
// the series count, the daily gift, the rating request, buying lives.
#include <algorithm>

#include "common/Constants.h"
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/PigmentaGame.h"
#include "game/flow/LevelCTR.h"
#include "platform/PlatformServices.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/TheObjectPool.h"
#include "state/ResourcesManager.h"
#include "state/SaveManager.h"
#include "ui/PrivacyPage.h"
#include "ui/UIManager.h"

namespace pigmenta {
namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr float kDailyBonusPanelDelay = 1.5f;
// Canvas units from the middle of the safe area.
const Vec2 kExclamationAnchoredPosition{0.0f, -440.0f};

int64_t MidnightSeconds(const LocalDateTime& time) { return time.DayNumber() * kSecondsPerDay; }
}  // namespace

void PigmentaGame::SetNumCompletedLevelsForSeries(int32_t value) {
  numCompletedLevelsForSeries_ = value;
  if (::pigmenta::SaveManager* save = SaveManager.Get()) save->SetNumCompletedLevelsForSeries(value);
}

int32_t PigmentaGame::GetMaxLevel() const {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  return config ? static_cast<int32_t>(config->AllLevels.size()) - 1 : -1;
}

int32_t PigmentaGame::GetLevelToLoad() const {
  if (MaxLevel < Level()) return User ? User->TotalLevel : Level();
  return Level();
}

void PigmentaGame::OnLevelComplete(int32_t levelNum) {
  // Replays of earlier levels (from the gallery) move no progress and report no end.
  if (levelNum == GetLevelToLoad()) {
    if (Analytics* analytics = AnalyticsManager.Get()) analytics->EndLevel(levelNum);
    IncreaseLevel();
  }
  ShowRateUsPanelIfNeed();
}

void PigmentaGame::IncreaseLevel() {
  if (!User) return;
  // The level, the series count and the gems a finished series pays are one commit.
  ::pigmenta::SaveManager::Transaction transaction(SaveManager.Get());
  User->LevelDone(User->CurrentLevel, IsRandomLevels(User->CurrentLevel));
  SaveUserProfile();
  int32_t count = numCompletedLevelsForSeries_ + 1;
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  if (config && config->GeneralSettings && count > config->GeneralSettings->NumLevelsInSeriesForGems) {
    count = 0;
    CanCheckDiamond = true;
    if (ResourcesManager* wallet = Resources.Get()) wallet->AddGems(config->GeneralSettings->NumGemsForLevelSeries, false);
  }
  SetNumCompletedLevelsForSeries(count);
}

void PigmentaGame::RestartLevel(std::function<void()> startLevelCallback) {
  // The offer of shells for a video before a replay, only when a video can be shown at once.
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  const Ads* ads = AdsManager.Get();
  const AdNetworkComp* network = ads ? ads->AdNetwork.Get() : nullptr;
  UIManager* ui = UI.Get();
  if (config && config->GeneralSettings && !config->GeneralSettings->ReplayLevelShellsList.empty() && network &&
      network->IsReady(true) && ui && ui->ShowAdsShellsPanel(config->GeneralSettings->ReplayLevelShellsList, startLevelCallback)) {
    return;
  }
  if (startLevelCallback) startLevelCallback();
}

void PigmentaGame::ShowDailyBonusIfNeed() {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  ::pigmenta::SaveManager* save = SaveManager.Get();
  if (!User || !config || !config->DailyBonusSettings || !save) return;
  if (User->CurrentLevel < config->DailyBonusSettings->LevelDailyBonusShowFirstTime) return;
  const int64_t now = GetWorld().Clock().NowSeconds();
  if (now - MidnightSeconds(save->LastDailyBonusShowDate()) < kSecondsPerDay) return;
  if (UIManager* ui = UI.Get()) ui->ShowDailyBonusPanel(kDailyBonusPanelDelay, true);
}

void PigmentaGame::GiveSubGiftIfNeed() {
  ::pigmenta::SaveManager* save = SaveManager.Get();
  if (!save) return;
  const LocalDateTime now = GetWorld().Clock().Now();
  const int64_t today = MidnightSeconds(now);
  const int64_t taken = MidnightSeconds(save->SubGiftTakenLastDate());
  if (taken > today) {
    // A date ahead of the clock (stored while the clock ran far ahead) counts as today and
    // is stored as today, so the gift comes back tomorrow instead of on that date.
    save->SetSubGiftTakenLastDate(LocalDateTime::FromSeconds(today));
    return;
  }
  if (today - taken < kSecondsPerDay) return;
  // The date and the gems it pays land in one commit: a kill leaves both or neither.
  ::pigmenta::SaveManager::Transaction transaction(save);
  save->SetSubGiftTakenLastDate(LocalDateTime::FromSeconds(today));
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  if (!config || !config->GeneralSettings) {
    LogError("SubsSettings is null");
    return;
  }
  const int32_t gems = config->GeneralSettings->SubsSettings.NumEverydayGems;
  if (gems <= 0) return;
  const Resource gift(ResType::GEMS, gems);
  if (ResourcesManager* wallet = Resources.Get()) wallet->AddRes(&gift, true);
  // The popup flies the gift to the counter; without it the counter takes the gift at once.
  if (UIManager* ui = UI.Get(); ui && !ui->ShowSubGiftPanel(gems)) ui->UpdateResourcePanel(gift);
}

void PigmentaGame::ShowRateUsPanelIfNeed() {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  ::pigmenta::SaveManager* save = SaveManager.Get();
  if (!User || !config || !config->GeneralSettings || !save) return;
  if (User->CurrentLevel < config->GeneralSettings->LevelRateUsShowFirstTime) return;
  const int64_t now = GetWorld().Clock().NowSeconds();
  if (now - save->GetRateGameTime().ToSeconds() < kSecondsPerDay) return;
  RateGame();
  save->SetRateGameTime();
}

void PigmentaGame::RateGame() {
  LogInfo("SET RATE GAME");
  StartRoutine(AskUserForReview());
}

Routine PigmentaGame::AskUserForReview() {
  auto* review = GetWorld().Services().Get<ReviewService>();
  if (!review || !review->IsAvailable()) {
    // The desktop has no store to rate in: nothing failed, the request just has nowhere to go.
    LogInfo("review flow skipped: the platform has no in-app review");
    co_return;
  }
  auto answered = std::make_shared<bool>(false);
  review->RequestReview([answered](bool /*shown*/) { *answered = true; });
  co_await Until([answered] { return *answered; });
}

void PigmentaGame::BuyHealthForGems(int32_t numHealth) {
  const ::pigmenta::ConfigManager* config = ConfigManager.Get();
  ResourcesManager* wallet = Resources.Get();
  if (!config || !config->GeneralSettings || !wallet || numHealth <= 0) return;
  Resource price = config->GeneralSettings->HealthSettings.Cost;
  if (numHealth > 1) price = Resource(price.Type, price.Value() * numHealth);
  if (!wallet->IsHasRes(&price)) {
    if (UIManager* ui = UI.Get()) ui->ShowShopPanel();
    return;
  }
  ::pigmenta::SaveManager::Transaction transaction(SaveManager.Get());
  wallet->RemoveRes(&price);
  wallet->AddHealth(numHealth, true);
}

void PigmentaGame::OnExclamationE() {
  GameObject* effect = TheObjectPool::Get(Constants::VFXUIDs::UI_Exclamation);
  UIManager* ui = UI.Get();
  if (!effect || !ui) return;
  // Under the safe area, in canvas units: the word sits in the band between the bottom of
  // the picture and the catapult and rises a little while it fades, covering neither the
  // picture, the catapult nor the add-shells button, on any screen size.
  Transform* parent = ui->SafeArea() ? &ui->SafeArea()->GetTransform() : nullptr;
  if (!parent) {
    if (Canvas* canvas = ui->MainCanvas()) parent = &canvas->GetTransform();
  }
  if (parent) effect->GetTransform().SetParent(parent, false);
  effect->GetTransform().SetLocalScale(Vec3(1.0f));
  if (auto* rect = effect->GetComponent<RectTransform>()) rect->AnchoredPosition = kExclamationAnchoredPosition;
}

void PigmentaGame::OpenTermsAndPrivacyUrl() { OpenPrivacyPolicyPage(GetWorld()); }

void PigmentaGame::OpenGameStoreUrl() { OpenHttpsLink(GetWorld(), StorePageUrl()); }

void PigmentaGame::OpenURL(const std::string& url, const std::string& /*pageTitle*/) { OpenHttpsLink(GetWorld(), url); }

void PigmentaGame::FindLevelController() {
  exclamationConnection_.Disconnect();
  // The controller registered itself when the scene woke.
  LevelController = GetWorld().Services().Get<LevelCTR>();
  if (LevelCTR* controller = LevelController.Get()) {
    exclamationConnection_ = controller->OnExclamationEvent.Connect([this] { OnExclamationE(); });
  }
}

const FLevelInfo* PigmentaGame::GetPlayingLevelInfo() const {
  const LevelCTR* controller = LevelController.Get();
  return controller ? controller->CurrentLevelInfo() : nullptr;
}

}  // namespace pigmenta
