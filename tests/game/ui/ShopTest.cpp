// The shop on its shipped templates: its video entries pay their list before the
// resources-received popup opens and the counter follows the flying icons; an early close
// leaves the shop as it was; closing the shop offers free gems; the daily bonus corner
// follows the bonus manager.
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "game/services/VideoWorld.h"
#include "game/ui/DisplayFixture.h"
#include "state/DailyBonusManager.h"
#include "ui/HealthUI.h"
#include "ui/ResView.h"
#include "ui/ShopDailyBContainer.h"
#include "ui/ShopEntryView.h"
#include "ui/ShopPanel.h"
#include "ui/UpperResources.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/FreeGemsPanel.h"
#include "ui/panels/NoResPanel.h"
#include "ui/panels/ResourcesAddedPanel.h"

namespace pigmenta {
namespace {

ShopEntryInfo VideoEntry(std::string uid, std::vector<Resource> reward) { return {std::move(uid), "ads", std::move(reward)}; }

class ShopTest : public DisplayFixture {
 protected:
  std::unique_ptr<VideoWorld> videos;
  ConfigManager* config = nullptr;
  std::unique_ptr<DailyBonusManager> bonus;

  void SetUp() override {
    DisplayFixture::SetUp();
    for (const char* name : {"FreeGemsPanel", "ResourcesAddedPanel", "ShopPanel", "ShopEntryView"}) {
      ASSERT_TRUE(library.AddJsonText(name, ReadTemplateText(name))) << name;
    }
    AddGameRoot(100, 3);
    world.Clock().Set(LocalDateTime{2027, 1, 5, 18, 0, 0});
    config = game->GetGameObject().AddComponent<ConfigManager>();
    config->GeneralSettings.emplace();
    config->ShopSettings.emplace();
    config->ShopSettings->Entries = {VideoEntry("Gems50", {Resource(ResType::GEMS, 50)}),
                                     {"Bundle", "gems_pack", {Resource(ResType::GEMS, 500)}},
                                     VideoEntry("Life", {Resource(ResType::HEALTH, 1)})};
    config->DailyBonusSettings.emplace();
    config->DailyBonusSettings->Entries = {Resource(ResType::GEMS, 10), Resource(ResType::HEALTH, 2)};
    game->ConfigManager = config;
    bonus = std::make_unique<DailyBonusManager>(world.Clock(), nullptr, wallet, config);
    bonus->Init();
    world.Services().AddBorrowed(*bonus);
    display->Init(nullptr, nullptr);
    videos = std::make_unique<VideoWorld>(world);
  }
  void TearDown() override {
    world.Services().Remove<DailyBonusManager>();
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  ShopPanel& OpenShop() {
    EXPECT_TRUE(manager->ShowShopPanel());
    Run(0.1);
    ShopPanel* shop = Stack().empty() ? nullptr : dynamic_cast<ShopPanel*>(Stack().back());
    return Must(shop);
  }
  template <typename T>
  T* Top() {
    std::vector<Panel*> stack = Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  std::string GemsCounter() { return Must(Must(display->ResContainer).GemsLabel).Text; }
};

// Only video entries are shown, each with the amount and icon of its first reward.
TEST_F(ShopTest, VideoEntriesShowTheirFirstReward) {
  ShopPanel& shop = OpenShop();
  ASSERT_EQ(shop.Entries().size(), 2u);
  ShopEntryView& gems = Must(shop.Entries()[0]);
  EXPECT_EQ(Must(gems.RewardLabel).Text, "50");
  EXPECT_TRUE(Must(gems.GemsImage).ActiveSelf());
  EXPECT_FALSE(Must(gems.HealthImage).ActiveSelf());
  EXPECT_TRUE(Must(gems.AdsImage).ActiveSelf());
  EXPECT_FALSE(Must(gems.PriceLabel).GetGameObject().ActiveSelf());
  ShopEntryView& life = Must(shop.Entries()[1]);
  EXPECT_EQ(Must(life.RewardLabel).Text, "1");
  EXPECT_TRUE(Must(life.HealthImage).ActiveSelf());
  EXPECT_FALSE(Must(life.GemsImage).ActiveSelf());
}

// The gems are in the wallet before the popup opens; the counter changes only when the
// popup has closed and the icons have landed.
TEST_F(ShopTest, AWatchedEntryPaysBeforeThePopupAndTheCounterFollowsTheIcons) {
  ShopPanel& shop = OpenShop();
  videos->LoadVideo();
  Tap(Centre(Must(shop.Entries()[0]).BuyButton));
  videos->AnswerBothChecks();
  EXPECT_EQ(videos->network->shown, std::vector<std::string>{"get_shop_entry"});
  videos->network->WatchToTheEnd();
  EXPECT_EQ(Gems(), 150);
  ResourcesAddedPanel* popup = Top<ResourcesAddedPanel>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Must(Must(popup->ResView).Label).Text, "+50");
  Run(1.0);
  EXPECT_EQ(GemsCounter(), "100");
  Tap(Centre(popup->OkButton));
  Run(0.3);
  EXPECT_EQ(GemsCounter(), "100");  // the icons are still flying
  Run(6.0);
  EXPECT_EQ(GemsCounter(), "150");
  EXPECT_EQ(Top<ShopPanel>(), &shop);
}

TEST_F(ShopTest, AnEarlyCloseLeavesTheShopAsItWas) {
  ShopPanel& shop = OpenShop();
  videos->LoadVideo();
  Tap(Centre(Must(shop.Entries()[0]).BuyButton));
  videos->AnswerBothChecks();
  videos->network->CloseVideo();
  EXPECT_EQ(Gems(), 100);
  EXPECT_EQ(Top<ShopPanel>(), &shop);
  EXPECT_FALSE(Must(shop.Entries()[0]).IsVideoPending());
}

// A list of two shows and flies the first; the other's counter catches up as it closes.
TEST_F(ShopTest, ThePopupOfTwoRewardsShowsAndFliesTheFirst) {
  const std::vector<Resource> list{Resource(ResType::GEMS, 40), Resource(ResType::HEALTH, 1)};
  wallet->AddResList(&list, true);
  ASSERT_TRUE(manager->ShowResourcesAddedPanel(list));
  ResourcesAddedPanel& popup = Must(Top<ResourcesAddedPanel>());
  EXPECT_EQ(Must(Must(popup.ResView).Label).Text, "+40");
  Run(0.6);
  const std::string livesBefore = Must(Must(Must(display->ResContainer).HealthUI).NumLabel).Text;
  EXPECT_EQ(livesBefore, "3");
  popup.Close();
  EXPECT_EQ(Must(Must(Must(display->ResContainer).HealthUI).NumLabel).Text, "4");
  EXPECT_EQ(GemsCounter(), "100");
  Run(6.0);
  EXPECT_EQ(GemsCounter(), "140");
}

// Every close of the shop offers free gems 0.5 s later, by its button or the back key; a
// second tap on the button while it closes offers nothing more.
TEST_F(ShopTest, ClosingTheShopOffersFreeGems) {
  for (const bool backKey : {false, true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    ShopPanel& shop = OpenShop();
    if (backKey) {
      manager->CloseTopPanel();
    } else {
      Tap(Centre(shop.CloseButton));
      Tap(Centre(shop.CloseButton));
    }
    Run(0.46);
    EXPECT_EQ(Top<FreeGemsPanel>(), nullptr);
    Run(0.1);
    FreeGemsPanel* offer = Top<FreeGemsPanel>();
    ASSERT_NE(offer, nullptr);
    Run(0.6);
    EXPECT_EQ(Stack().size(), 1u);
    offer->Close();
    Run(0.8);
    EXPECT_TRUE(Stack().empty());
  }
}

// The corner prompts while a bonus is due and counts down to the next midnight once one is
// taken: taken at 18:00, the next is 06:00:00 away.
TEST_F(ShopTest, TheDailyCornerFollowsTheBonus) {
  ShopPanel& shop = OpenShop();
  ShopDailyBContainer& corner = Must(shop.DailyBContainer);
  EXPECT_EQ(Must(corner.AvailableText).Text, "SID_GET");
  EXPECT_EQ(Must(corner.TimerLabel).Text, "");
  EXPECT_TRUE(Must(corner.DailyButtonAnimator).Enabled());
  bonus->TakeDailyBonus(bonus->NextReward());
  EXPECT_EQ(Must(corner.TimerLabel).Text, "06:00:00");
  EXPECT_FALSE(Must(corner.DailyButtonAnimator).Enabled());
  Run(2.0);
  EXPECT_EQ(Must(corner.TimerLabel).Text, "05:59:58");
}

// A corner that is gone no longer follows the manager: a bonus taken later reaches nothing.
TEST_F(ShopTest, TheCornerStopsFollowingWhenTheShopIsGone) {
  ShopPanel& shop = OpenShop();
  world.Destroy(&shop.GetGameObject());
  Run(0.1);
  EXPECT_FALSE(bonus->DailyBonusTakenEvent.HasListeners());
  EXPECT_NO_THROW(bonus->TakeDailyBonus(bonus->NextReward()));
}

// Three doors lead to the shop: the heart at full health, the no-gems popup, and a life the
// wallet cannot pay for.
TEST_F(ShopTest, TheDoorsToTheShop) {
  config->GeneralSettings->HealthSettings.Cost = Resource(ResType::GEMS, 500);
  const std::vector<std::pair<const char*, std::function<void()>>> doors = {
      {"full heart",
       [this] {
         HealthUI& heart = Must(Must(display->ResContainer).HealthUI);
         heart.IsMax = true;
         Must(heart.Button).OnClick.Raise();
       }},
      {"no gems",
       [this] {
         NoResPanel& panel = Must(manager->ShowNoResPanel());
         Run(0.6);
         Must(panel.GoToBankButton).OnClick.Raise();
       }},
      {"unpayable life", [this] { game->BuyHealthForGems(1); }},
  };
  for (const auto& [name, open] : doors) {
    SCOPED_TRACE(name);
    open();
    Run(0.1);
    EXPECT_NE(Top<ShopPanel>(), nullptr);
    EXPECT_EQ(Gems(), 100);
    Must(Must(Top<ShopPanel>()).CloseButton).OnClick.Raise();
    Run(1.2);  // the free-gems offer follows
    Must(Top<FreeGemsPanel>()).Close();
    Run(0.8);
    EXPECT_TRUE(Stack().empty());
  }
}

// Before a replay the offer of shells for a video opens only when a video can be shown.
TEST_F(ShopTest, TheReplayOfferNeedsAReadyVideo) {
  config->GeneralSettings->ReplayLevelShellsList = {{"Shell_Bomb", 3}};
  game->AdsManager = videos->ads;
  int restarts = 0;
  game->RestartLevel([&restarts] { ++restarts; });
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(Stack().empty());
  videos->LoadVideo();
  game->RestartLevel([&restarts] { ++restarts; });
  EXPECT_EQ(restarts, 1);
  AddShellsPanel* offer = Top<AddShellsPanel>();
  ASSERT_NE(offer, nullptr);
  Run(0.6);
  offer->Close();  // declined: the level restarts without the gift
  EXPECT_EQ(restarts, 2);
}

}  // namespace
}  // namespace pigmenta
