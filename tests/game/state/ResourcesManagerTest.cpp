/*
 * Exercises the wallet component, which reads and changes the resource inventory of the profile
 * held by the game root and announces changes through an event. The fixture puts both components
 * on one object and records each announced resource, so a test can compare what is held with what
 * was announced. Amounts stay between 0 and their bound, and a removal that cannot be paid in full
 * changes nothing. Calls on User() go straight to the profile and so set up amounts without an
 * announcement.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/PigmentaGame.h"
#include "state/ResourcesManager.h"

namespace pigmenta {
namespace {

// A game root with a wallet and a profile; every announcement is recorded.
class WalletTest : public ::testing::Test {
 protected:
  WalletTest() {
    GameObject* root = world.CreateObject("Game");
    game = root->AddComponent<PigmentaGame>();
    wallet = root->AddComponent<ResourcesManager>();
    // A new PigmentaGame has no profile, and without one the wallet only logs and changes nothing.
    game->User = std::make_unique<UserProfile>();
    game->User->CurrentLevel = 1;
    wallet->OnChangeResEvent.AddOwned(wallet, [this](const Resource& res) { events.push_back(res); });
  }

  UserProfile& User() { return *game->User; }
  // Reads through the wallet, so a type with no inventory entry gives 0.
  int32_t Held(ResType type) { return wallet->GetRes(type).Value(); }
  static Resource Gems(int32_t amount) { return Resource(ResType::GEMS, amount); }
  static Resource Health(int32_t amount) { return Resource(ResType::HEALTH, amount); }

  World world;
  PigmentaGame* game = nullptr;
  ResourcesManager* wallet = nullptr;
  std::vector<Resource> events;
};

TEST_F(WalletTest, NoGemEntryReadsAsZeroAndTheFirstAddCreatesIt) {
  const Resource none = wallet->GetRes(ResType::GEMS);
  EXPECT_EQ(none.Type, ResType::GEMS);
  EXPECT_EQ(none.Amount, (IntInt{0, Resource::kUnbounded}));
  EXPECT_TRUE(User().Inventory.empty());  // reading adds nothing

  wallet->AddGems(15, false);
  ASSERT_EQ(User().Inventory.size(), 1u);
  EXPECT_EQ(Held(ResType::GEMS), 15);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Type, ResType::GEMS);
  EXPECT_EQ(events[0].Value(), 15);
}

TEST_F(WalletTest, ZeroPriceIsAffordableEvenForATypeNeverHeld) {
  const Resource free = Gems(0);
  // A type with no entry reads as 0, and 0 covers a price of 0. A null price is not affordable at
  // all.
  EXPECT_TRUE(wallet->IsHasRes(&free));
  const Resource one = Health(1);
  EXPECT_FALSE(wallet->IsHasRes(&one));
  EXPECT_FALSE(wallet->IsHasRes(nullptr));
}

TEST_F(WalletTest, RemovingMoreThanHeldChangesNothingAndAnnouncesNothing) {
  // Added on the profile and not through the wallet, so events stays empty until the wallet itself
  // acts.
  User().AddRes(ResType::GEMS, 3);
  const Resource price = Gems(5);
  EXPECT_FALSE(wallet->IsHasRes(&price));
  EXPECT_FALSE(wallet->RemoveRes(&price));
  EXPECT_EQ(Held(ResType::GEMS), 3);
  EXPECT_TRUE(events.empty());

  const Resource cheap = Gems(2);
  EXPECT_TRUE(wallet->IsHasRes(&cheap));
  EXPECT_TRUE(wallet->RemoveRes(&cheap));
  EXPECT_EQ(Held(ResType::GEMS), 1);
  ASSERT_EQ(events.size(), 1u);
  // The event carries the amount now held, not the change: 3 - 2 leaves 1.
  EXPECT_EQ(events[0].Value(), 1);
}

TEST_F(WalletTest, RemovingFromATypeNeverHeldOrAZeroAmountFails) {
  const Resource health = Health(1);
  EXPECT_FALSE(wallet->RemoveRes(&health));
  const Resource zero = Gems(0);
  User().AddRes(ResType::GEMS, 4);
  // IsHasRes accepts a price of 0 but RemoveRes returns false for it, so a caller cannot read this
  // false as "too expensive".
  EXPECT_FALSE(wallet->RemoveRes(&zero));
  EXPECT_FALSE(wallet->RemoveRes(nullptr));
  EXPECT_TRUE(events.empty());
}

TEST_F(WalletTest, DelayedAddChangesTheWalletWithoutAnAnnouncement) {
  const Resource reward = Gems(40);
  // With the delay the amount changes at once and only the announcement is left out.
  wallet->AddRes(&reward, /*delay=*/true);
  EXPECT_EQ(Held(ResType::GEMS), 40);
  EXPECT_TRUE(events.empty());
  wallet->AddHealth(2, /*showVFX=*/true);  // the flying icons announce it when they land
  EXPECT_EQ(Held(ResType::HEALTH), 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(WalletTest, NegativeAddLowersTheAmountButNeverBelowZero) {
  User().AddRes(ResType::HEALTH, 5);
  wallet->AddHealth(-2, false);
  EXPECT_EQ(Held(ResType::HEALTH), 3);
  wallet->AddHealth(-10, false);
  EXPECT_EQ(Held(ResType::HEALTH), 0);
  // Both additions are announced, even the one cut off at 0 (3 - 10). This differs from RemoveRes,
  // which refuses an amount larger than what is held.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].Value(), 0);
}

TEST_F(WalletTest, AmountsStayWithinTheirBoundAndNeverWrap) {
  // Pushed by hand so that the entry exists before its bound is lowered; 0 + 9 then stops at 5.
  User().Inventory.push_back(Resource(ResType::HEALTH, 0));
  User().Inventory.back().Amount->I2 = 5;  // the health cap
  wallet->AddHealth(9, false);
  EXPECT_EQ(Held(ResType::HEALTH), 5);

  wallet->AddGems(Resource::kUnbounded, false);
  // The plain sum would be twice the int32 maximum, which does not fit in an int32; the amount
  // must stay at the bound instead of turning negative.
  wallet->AddGems(Resource::kUnbounded, false);
  EXPECT_EQ(Held(ResType::GEMS), Resource::kUnbounded);
  User().AddRes(ResType::GEMS, -Resource::kUnbounded);
  EXPECT_EQ(Held(ResType::GEMS), 0);
}

TEST_F(WalletTest, ListsApplyEachEntryInOrderEachDecidingForItself) {
  const std::vector<Resource> rewards = {Gems(10), Health(2), Gems(5)};
  wallet->AddResList(&rewards, false);
  EXPECT_EQ(Held(ResType::GEMS), 15);
  EXPECT_EQ(Held(ResType::HEALTH), 2);
  // One event for each entry, with the running totals: 10 gems, 2 health, then 10 + 5 = 15 gems.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Value(), 10);
  EXPECT_EQ(events[2].Value(), 15);

  events.clear();
  // 15 gems and 2 health are held. 20 gems is too much and is skipped without stopping the list; 1
  // health and 15 gems are then taken, which gives two events.
  const std::vector<Resource> prices = {Gems(20), Health(1), Gems(15)};
  wallet->RemoveResList(&prices);
  EXPECT_EQ(Held(ResType::GEMS), 0);  // 20 failed, 15 went through
  EXPECT_EQ(Held(ResType::HEALTH), 1);
  EXPECT_EQ(events.size(), 2u);

  // Null lists and a null resource are ignored, so the event count stays at 2.
  wallet->AddResList(nullptr, false);
  wallet->RemoveResList(nullptr);
  wallet->AddRes(nullptr, false);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(WalletTest, RemoveHealthAndGemsTakeWhatIsThere) {
  User().AddRes(ResType::HEALTH, 3);
  User().AddRes(ResType::GEMS, 100);
  wallet->RemoveHealth(1);
  wallet->RemoveGems(30);
  // More than the 70 left, so nothing is taken, not even the 70, and no event follows.
  wallet->RemoveGems(500);
  EXPECT_EQ(Held(ResType::HEALTH), 2);
  EXPECT_EQ(Held(ResType::GEMS), 70);
  EXPECT_EQ(events.size(), 2u);
}

TEST(WalletWithoutProfile, ReadsZeroAndChangesNothing) {
  World world;
  // There is no PigmentaGame in this world yet, so the wallet has no profile to work on.
  ResourcesManager* wallet = world.CreateObject("Game")->AddComponent<ResourcesManager>();
  LogCapture log;
  EXPECT_EQ(wallet->GetRes(ResType::HEALTH).Value(), 0);
  wallet->AddGems(5, true);
  const Resource price(ResType::GEMS, 1);
  EXPECT_FALSE(wallet->RemoveRes(&price));
  EXPECT_FALSE(wallet->IsHasRes(&price));
  // Only two lines for the four calls above: a missing profile is not reported by each of them.
  EXPECT_EQ(log.Count("there is no player profile yet"), 2);

  PigmentaGame* game = world.CreateObject("Root")->AddComponent<PigmentaGame>();  // a root without User
  EXPECT_EQ(game->User, nullptr);
  // A game root whose User is null counts as no profile too, and the addition logs one more line.
  wallet->AddHealth(1, false);
  EXPECT_EQ(log.Count("there is no player profile yet"), 3);
}

}  // namespace
}  // namespace pigmenta
