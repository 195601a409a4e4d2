// The health counter's refill countdown and the offer of a life, on the shipped templates.
#include <array>

#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "game/ui/DisplayFixture.h"
#include "state/HealthManager.h"
#include "state/Persistence.h"
#include "ui/HealthUI.h"
#include "ui/PlayButton.h"
#include "ui/ResView.h"
#include "ui/panels/GetHealthPanel.h"
#include "ui/panels/InfoPanel.h"

namespace pigmenta {
namespace {

constexpr int32_t kInterval = 120;

class HealthDisplayTest : public DisplayFixture {
 protected:
  HealthManager* health = nullptr;

  /// A game root holding `gems` and `lives`, the health settings (maximum 5, one life every
  /// 2 minutes for 25 gems) and a health manager, with the clock at a whole minute.
  void AddRoot(int32_t gems, int32_t lives) {
    AddGameRoot(gems, lives);
    world.Clock().Set(LocalDateTime{2027, 1, 5, 9, 30, 0});
    GameObject& root = game->GetGameObject();
    auto* config = root.AddComponent<ConfigManager>();
    config->GeneralSettings.emplace();
    HealthSettingsInfo& settings = config->GeneralSettings->HealthSettings;
    settings = {5, kInterval, 1, Resource(ResType::GEMS, 25)};
    game->ConfigManager = config;
    health = root.AddComponent<HealthManager>();
    game->HealthManager = health;
    // An interval that began just now: with no stamp the catch-up would fill every life.
    health->StartRestoreHealth();
    health->Init(settings);
    game->RegisterServices();
    manager->Init();
  }
  HealthUI& Counter() { return Must(Must(display->ResContainer).HealthUI); }
  std::string TimerText() { return Must(Counter().TimerLabel).Text; }
  bool TimerShown() { return Must(Counter().TimerContainer).ActiveInHierarchy(); }
  bool PlusShown() { return Must(Counter().PlusImage).ActiveInHierarchy(); }
  int32_t Lives() const { return wallet->GetRes(ResType::HEALTH).Value(); }
  template <typename T>
  T* Top() {
    std::vector<Panel*> stack = Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
};

// A life comes back when the countdown runs out; full lives end the refill, and a life lost
// from full health starts a fresh interval at once.
TEST_F(HealthDisplayTest, CountdownCreditsALifeAndFullLivesStopIt) {
  AddRoot(0, 3);
  display->Init(nullptr, nullptr);
  EXPECT_EQ(Must(Counter().NumLabel).Text, "3");
  EXPECT_TRUE(TimerShown());
  EXPECT_TRUE(PlusShown());
  EXPECT_EQ(TimerText(), "02:00");
  Run(1.0);
  EXPECT_EQ(TimerText(), "01:59");
  Run(118.5);  // 02:00 shown at 09:30:00; the life is due once the clock passes 09:32:00
  EXPECT_EQ(Lives(), 3);
  Run(2.5);
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Must(Counter().NumLabel).Text, "4");
  // The next interval began at the minute the life was credited.
  EXPECT_EQ(health->RestoreStartTime(), (LocalDateTime{2027, 1, 5, 9, 32, 0}));
  EXPECT_TRUE(TimerShown());
  Run(121.0);
  EXPECT_EQ(Lives(), 5);
  EXPECT_TRUE(Counter().IsMax);
  EXPECT_FALSE(TimerShown());
  EXPECT_FALSE(PlusShown());
  EXPECT_EQ(health->RestoreStartTime(), Persistence::kZeroDate);
  Run(300.0);
  EXPECT_EQ(Lives(), 5);  // no refill above the maximum

  wallet->RemoveHealth(1);  // a failed level
  EXPECT_TRUE(TimerShown());
  const int64_t left = health->GetTimeSecToRestoreHealth();
  EXPECT_GT(left, kInterval - 60);
  EXPECT_LE(left, kInterval);
}

// Back from the background the counter re-anchors on the stored stamp: the intervals that
// passed are credited and the countdown shows what is left of the one in progress.
TEST_F(HealthDisplayTest, ResumeCreditsTimeAwayAndReanchorsTheCountdown) {
  AddRoot(0, 1);
  display->Init(nullptr, nullptr);
  world.SetPaused(true);
  world.Clock().Advance(2 * kInterval + 60);
  world.SetPaused(false);
  Run(0.1);
  EXPECT_EQ(Lives(), 3);
  EXPECT_EQ(TimerText(), "01:00");
}

TEST_F(HealthDisplayTest, TappingTheCounterOffersALifeOnlyBelowTheMaximum) {
  AddRoot(0, 5);
  display->Init(nullptr, nullptr);
  Run(0.1);
  Tap(Centre(Counter().Button));
  EXPECT_EQ(Top<GetHealthPanel>(), nullptr);  // at the maximum it is the shop's turn
  wallet->RemoveHealth(1);
  Tap(Centre(Counter().Button));
  EXPECT_NE(Top<GetHealthPanel>(), nullptr);
}

TEST_F(HealthDisplayTest, PlayWithNoLivesOpensTheOffer) {
  AddRoot(0, 0);
  display->Init(nullptr, nullptr);
  Must(display->PlayButton).OnClick();
  GetHealthPanel* panel = Top<GetHealthPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Must(Must(panel->CostView).Label).Text, "25");
  EXPECT_EQ(Must(panel->CostView).Res.Type, ResType::GEMS);
  EXPECT_TRUE(Must(panel->TimerContainer).ActiveInHierarchy());
  EXPECT_EQ(Must(panel->TimerLabel).Text, "02:00");
  Run(1.0);
  EXPECT_EQ(Must(panel->TimerLabel).Text, "01:59");
}

// The gem button pays the price for one life (or leaves the wallet alone when it cannot),
// and the offer closes either way; during the appear animation it does nothing.
class BuyHealthTest : public HealthDisplayTest, public ::testing::WithParamInterface<std::array<int32_t, 3>> {};

TEST_P(BuyHealthTest, GemButtonPaysForOneLifeAndCloses) {
  const auto [gems, gemsAfter, livesAfter] = GetParam();
  AddRoot(gems, 0);
  display->Init(nullptr, nullptr);
  ASSERT_TRUE(manager->ShowGetHealthPanel());
  GetHealthPanel* panel = Top<GetHealthPanel>();
  ASSERT_NE(panel, nullptr);
  Run(0.02);  // laid out: the tap meets the appearing panel, not the display beneath
  Tap(Centre(panel->GemsButton));
  EXPECT_EQ(Gems(), gems);
  EXPECT_FALSE(panel->IsClosing);
  Run(0.6);
  Tap(Centre(panel->GemsButton));
  EXPECT_EQ(Gems(), gemsAfter);
  EXPECT_EQ(Lives(), livesAfter);
  EXPECT_TRUE(panel->IsClosing);
  Run(1.0);
  ExpectCounterIsWallet();
}

INSTANTIATE_TEST_SUITE_P(Wallets, BuyHealthTest,
                         ::testing::Values(std::array<int32_t, 3>{30, 5, 1}, std::array<int32_t, 3>{25, 0, 1},
                                           std::array<int32_t, 3>{24, 24, 0}));

TEST_F(HealthDisplayTest, TheVideoOfferSaysNoVideoAndStaysOpen) {
  AddRoot(0, 2);
  ASSERT_TRUE(manager->ShowGetHealthPanel());
  GetHealthPanel* panel = Top<GetHealthPanel>();
  ASSERT_NE(panel, nullptr);
  Run(0.6);
  LogCapture log;
  Tap(Centre(panel->AdsButton));
  EXPECT_TRUE(log.Contains("No Ads available right now"));
  EXPECT_NE(Top<InfoPanel>(), nullptr);
  EXPECT_FALSE(panel->IsClosing);
  EXPECT_EQ(Lives(), 2);
}

}  // namespace
}  // namespace pigmenta
