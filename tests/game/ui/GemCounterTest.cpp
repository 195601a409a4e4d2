// The gem counter agrees with the wallet after every flow that changes gems; only icons
// flying to it (the daily gift on its way) may make it lag, and then by exactly what flies.
#include "engine/core/Log.h"
#include "game/ui/DisplayFixture.h"
#include "ui/ShellView.h"
#include "ui/panels/AddShellsPanel.h"
#include "ui/panels/SubGiftPanel.h"

namespace pigmenta {
namespace {

class GemCounterTest : public DisplayFixture {
 protected:
  std::string Counter() { return Must(Must(display->ResContainer).GemsLabel).Text; }
  SubGiftPanel* Gift() {
    std::vector<Panel*> stack = Stack();
    return stack.empty() ? nullptr : dynamic_cast<SubGiftPanel*>(stack.back());
  }
  // As the game root hands out the gift: into the wallet silently, then the popup.
  SubGiftPanel* GiveGift(int32_t gems) {
    const Resource gift(ResType::GEMS, gems);
    wallet->AddRes(&gift, true);
    return manager->ShowSubGiftPanel(gems) ? Gift() : nullptr;
  }
};

TEST_F(GemCounterTest, TheDailyGiftShowsItsGemsAndFliesThemOnceWhenClosed) {
  struct Case {
    const char* name;
    bool viaOk;
  };
  for (const Case c : {Case{"OK", true}, Case{"close", false}}) {
    SCOPED_TRACE(c.name);
    AddGameRoot(100, 3);
    display->Init(nullptr, nullptr);
    SubGiftPanel* panel = GiveGift(15);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Must(Must(panel->ResView).Label).Text, "15");
    Run(0.6);
    EXPECT_EQ(Counter(), "100");  // the gift is in hand, not yet counted
    const Vec2 button = c.viaOk ? Centre(panel->OkButton) : Centre(panel->CloseButton);
    Tap(button);
    Tap(button);  // a double tap flies nothing twice
    EXPECT_TRUE(panel->IsClosing);
    EXPECT_EQ(world.FindObjectsOfType<ResVFX>().size(), 1u);
    Run(3.0);
    EXPECT_EQ(Gems(), 115);
    ExpectCounterIsWallet();
    // Paying afterwards goes down from what the counter shows.
    const Resource price(ResType::GEMS, 8);
    wallet->RemoveRes(&price);
    EXPECT_EQ(Counter(), "107");
    ExpectCounterIsWallet();
    world.Destroy(&game->GetGameObject());
    Run(0.1);
  }
}

TEST_F(GemCounterTest, NoGiftNoPopup) {
  AddGameRoot(100, 3);
  display->Init(nullptr, nullptr);
  LogCapture log;
  EXPECT_FALSE(manager->ShowSubGiftPanel(0));
  EXPECT_TRUE(log.Contains("NumEverydayGems must be greater than 0"));
  EXPECT_EQ(Gift(), nullptr);
  ExpectCounterIsWallet();
}

// Shells chosen and unchosen in the offer: each payment and refund shows at once.
TEST_F(GemCounterTest, BuyingAndReturningShellsKeepTheCounterOnTheWallet) {
  AddGameRoot(10, 3);
  display->Init(nullptr, nullptr);
  AddShellsPanel* panel = manager->ShowAddShellsPanel({{"Shell_Bomb", 3}, {"Shell_Rocket", 2}}, 1.5f, nullptr, nullptr, 0);
  ASSERT_NE(panel, nullptr);
  Run(0.6);
  for (size_t tile : {0u, 1u, 0u}) {
    Tap(Centre(Must(panel->Views()[tile]).MainButton));
    ExpectCounterIsWallet();
  }
  EXPECT_EQ(Gems(), 7);
}

}  // namespace
}  // namespace pigmenta
