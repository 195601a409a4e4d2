/*
 * Exercises wallet and level arithmetic on plain objects, with no world or store behind them. An
 * amount is a value paired with its upper bound, and additions through Resource or UserProfile end
 * between 0 and that bound. Removal reports its outcome as a bool and leaves the amount as it was
 * when it fails. The level counters stop at the int32_t maximum instead.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/UserProfile.h"

namespace pigmenta {
namespace {

TEST(Resource, AddCreatesTheUnboundedAmountAndClampsAtBothEnds) {
  Resource gems;
  EXPECT_FALSE(gems.Has(0));  // no amount yet
  gems.Add(5);
  EXPECT_EQ(*gems.Amount, (IntInt{5, Resource::kUnbounded}));
  // 5 - 9 would be -4, so the amount stops at 0: a negative Add takes what there is and does not
  // fail as Remove does.
  gems.Add(-9);
  EXPECT_EQ(gems.Value(), 0);  // never below 0
  gems.Amount->I2 = 10;
  gems.Add(50);
  EXPECT_EQ(gems.Value(), 10);  // never above the bound
  Resource huge(ResType::GEMS, Resource::kUnbounded);
  huge.Add(Resource::kUnbounded);  // no wrap-around into a debt
  EXPECT_EQ(huge.Value(), Resource::kUnbounded);
}

TEST(Resource, RemoveFailsWithoutChangeWhenThereIsTooLittle) {
  Resource gems(ResType::GEMS, 3);
  EXPECT_FALSE(gems.Remove(5));
  EXPECT_EQ(gems.Value(), 3);
  EXPECT_TRUE(gems.Remove(3));
  EXPECT_EQ(gems.Value(), 0);
  EXPECT_FALSE(Resource().Remove(0));
}

TEST(UserProfile, LevelDoneAdvancesOnlyConfiguredLevelsAtOrPastTheCurrentOne) {
  struct Case {
    int level;
    bool random;
    int current;
    int total;
  };
  // Each case starts at level 9. Finishing 12 moves on to 10, a single step and not to 13; the
  // earlier level 7 and the random 9 leave it at 9. TotalLevel goes up by one in all four.
  const Case cases[] = {{9, false, 10, 1}, {7, false, 9, 1}, {9, true, 9, 1}, {12, false, 10, 1}};
  for (const Case& c : cases) {
    UserProfile profile;
    profile.CurrentLevel = 9;
    profile.LevelDone(c.level, c.random);
    EXPECT_EQ(profile.CurrentLevel, c.current) << c.level << (c.random ? " random" : "");
    EXPECT_EQ(profile.TotalLevel, c.total);
  }
  // A stored profile may hold any count: at the top it stays there instead of wrapping.
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  UserProfile top;
  top.CurrentLevel = kTop;
  top.TotalLevel = kTop;
  top.LevelDone(kTop, false);
  EXPECT_EQ(top.CurrentLevel, kTop);
  EXPECT_EQ(top.TotalLevel, kTop);
}

TEST(UserProfile, WalletEntriesAreCreatedOnFirstAddAndZeroAddsNothing) {
  UserProfile profile;
  profile.AddRes(ResType::HEALTH, 5);
  profile.AddRes(ResType::GEMS, 0);
  ASSERT_EQ(profile.Inventory.size(), 1u);
  EXPECT_EQ(profile.Find(ResType::GEMS), nullptr);
  profile.AddRes(ResType::GEMS, 20);
  profile.AddRes(ResType::GEMS, 5);
  EXPECT_EQ(profile.Inventory.size(), 2u);
  EXPECT_EQ(profile.Find(ResType::GEMS)->Value(), 25);
}

TEST(UserProfile, RemoveResDecidesByTheFirstEntryOfTheType) {
  UserProfile profile;
  profile.AddRes(ResType::GEMS, 3);
  EXPECT_FALSE(profile.RemoveRes(ResType::GEMS, 5));
  EXPECT_EQ(profile.Find(ResType::GEMS)->Value(), 3);
  // Zero is refused although the entry holds 3, whereas a negative amount is accepted.
  EXPECT_FALSE(profile.RemoveRes(ResType::GEMS, 0));
  EXPECT_FALSE(profile.RemoveRes(ResType::HEALTH, 1));
  EXPECT_TRUE(profile.RemoveRes(ResType::GEMS, 3));
  // The emptied entry stays in the inventory: Find still returns it, with value 0.
  EXPECT_EQ(profile.Find(ResType::GEMS)->Value(), 0);
}

TEST(IntInt, TextForm) { EXPECT_EQ((IntInt{3, 10}).ToString(), "[3-10]"); }

}  // namespace
}  // namespace pigmenta

namespace pigmenta {
namespace {

TEST(UserProfileRemove, NegativeAmountAddsAndNeverWrapsPastTheBound) {
  UserProfile profile;
  profile.AddRes(ResType::GEMS, 10);
  EXPECT_TRUE(profile.RemoveRes(ResType::GEMS, -5));
  EXPECT_EQ(profile.Find(ResType::GEMS)->Value(), 15);
  profile.AddRes(ResType::GEMS, Resource::kUnbounded);
  // This becomes an addition of kUnbounded to an amount already at its bound, and the clamp keeps
  // it there.
  EXPECT_TRUE(profile.RemoveRes(ResType::GEMS, -Resource::kUnbounded));
  EXPECT_EQ(profile.Find(ResType::GEMS)->Value(), Resource::kUnbounded);
}

}  // namespace
}  // namespace pigmenta
