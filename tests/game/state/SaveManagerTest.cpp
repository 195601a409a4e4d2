/*
 * Exercises the save component on top of the preferences store: the scrambled player profile, the
 * counters, the hand flag and the time stamps. The fixture also exposes the store, so tests can
 * check the raw values or damage them before reading them back. The profile's key is an install
 * identifier kept in the store plus a suffix from the settings, so a change to either makes an
 * older profile unreadable. Such a profile loads as null, and its text is copied aside because the
 * next save overwrites it. The last tests cover saving on pause and a world without services.
 */
#include <gtest/gtest.h>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Uuid.h"
#include "game/PigmentaGame.h"
#include "state/Persistence.h"
#include "state/ProfileScrambler.h"
#include "game/state/SaveFixture.h"

namespace pigmenta {
namespace {

using testing::SampleProfile;

class SaveManagerTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::SaveWorld w{folder.Path()};
  SaveManager& save = *w.save;
  Preferences& store = *w.store;

  // Reads the store directly, so asking for the identifier never creates one. The key name comes
  // from the settings in force.
  std::string InstallId() const { return store.GetString(save.Settings().InstallKeyName); }
};

TEST_F(SaveManagerTest, ProfileRoundTripsThroughTheScrambledForm) {
  const UserProfile profile = SampleProfile();
  save.SaveUserProfile(&profile);
  // Starts after the save, so the empty log at the end speaks for the load alone.
  LogCapture log;
  const std::unique_ptr<UserProfile> back = save.LoadUserProfile();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->CurrentLevel, 7);
  EXPECT_EQ(back->TotalLevel, 10);
  EXPECT_TRUE(back->NeedTutor);
  ASSERT_EQ(back->Inventory.size(), 2u);
  // Gems come second because the sample adds health first; the bound is stored along with the
  // amount.
  EXPECT_EQ(back->Inventory[1].Amount, (IntInt{250, Resource::kUnbounded}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveManagerTest, StoredFormIsPlainBase64UnderTheInstallKeyPlusTheSuffix) {
  const UserProfile profile = SampleProfile();
  save.SaveUserProfile(&profile);

  const std::string install = InstallId();
  EXPECT_TRUE(IsUuidText(install)) << install;
  const std::string key = install + save.Settings().ProfileKeySuffix;
  // 36 characters of UUID text plus the 11 of the suffix.
  EXPECT_EQ(key.size(), 47u);

  const std::optional<std::string> bytes = DecodeBase64(store.GetString("USER_PROFILE"));
  ASSERT_TRUE(bytes.has_value());
  const std::string json = ProfileScrambler::ToText(profile);
  EXPECT_EQ(bytes->size(), json.size());
  // Undoing Base64 and XOR by hand gives exactly the profile's JSON, which pins the stored format
  // and not just the round trip.
  EXPECT_EQ(ProfileScrambler::Xor(*bytes, key), json);

  // The identifier is made once; later saves reuse it.
  save.SaveUserProfile(&profile);
  EXPECT_EQ(InstallId(), install);
}

TEST_F(SaveManagerTest, NothingStoredNoneOrBlankGivesNoProfileSilently) {
  LogCapture log;
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  // Text of nothing but white space counts as nothing stored, so it is neither logged nor kept as
  // unreadable.
  store.SetString("USER_PROFILE", " \n\t");
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  // Saving null writes nothing; it does not clear what is stored.
  save.SaveUserProfile(nullptr);
  EXPECT_EQ(store.GetString("USER_PROFILE"), " \n\t");
  EXPECT_TRUE(log.Lines().empty());
}

// A level of 0 or less is no progress the game could go on from: it takes the unreadable
// path, so its text is kept before the next save replaces it.
TEST_F(SaveManagerTest, ProfileWithCurrentLevelZeroOrLessIsUnreadableAndKept) {
  for (const int32_t level : {0, -3}) {
    const UserProfile profile = SampleProfile(level);
    // Saving does not check the level. The rule is applied on loading, which is why the text gets
    // into the store at all.
    save.SaveUserProfile(&profile);
    const std::string stored = store.GetString("USER_PROFILE");
    LogCapture log;
    EXPECT_EQ(save.LoadUserProfile(), nullptr) << level;
    EXPECT_EQ(log.Count("[ERROR] User cant be parsed"), 1);
    EXPECT_TRUE(log.Contains("CurrentLevel is " + std::to_string(level)));
    bool kept = false;
    // Looks through all entries instead of one key: the store is shared by both rounds, so the
    // text for -3 finds the first copy, made for level 0, already in place.
    for (const PreferenceEntry& entry : store.All()) kept = kept || entry.value == PreferenceValue(stored);
    EXPECT_TRUE(kept && store.HasKey("USER_PROFILE_UNREADABLE"));
  }
}

TEST_F(SaveManagerTest, ClearedInstallKeyMakesTheProfileUnreadableAndItsTextIsKept) {
  const UserProfile profile = SampleProfile();
  save.SaveUserProfile(&profile);
  const std::string stored = store.GetString("USER_PROFILE");
  const std::string oldInstall = InstallId();
  // Without the identifier the next load makes a new one, and the old text is then read under the
  // wrong key.
  store.DeleteKey(save.Settings().InstallKeyName);

  LogCapture log;
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  ASSERT_GE(log.Lines().size(), 2u);
  EXPECT_EQ(log.Count("[ERROR] User cant be parsed"), 1);
  EXPECT_EQ(store.GetString("USER_PROFILE_UNREADABLE"), stored);
  // The load itself has already stored a new identifier, so the old key cannot be rebuilt from the
  // store.
  EXPECT_NE(InstallId(), oldInstall);
  EXPECT_TRUE(IsUuidText(InstallId()));
  // No line quotes a key.
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find(save.Settings().ProfileKeySuffix), std::string::npos) << line;
    EXPECT_EQ(line.find(oldInstall), std::string::npos) << line;
  }

  // The first start's new profile overwrites USER_PROFILE; the copy stays for recovery.
  const UserProfile fresh = SampleProfile(1);
  save.SaveUserProfile(&fresh);
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, 1);
  EXPECT_EQ(store.GetString("USER_PROFILE_UNREADABLE"), stored);
}

TEST_F(SaveManagerTest, UnreadableTextIsKeptOnceAndALaterDifferentOneBesideIt) {
  LogCapture log;
  store.SetString("USER_PROFILE", "damaged one");
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  EXPECT_EQ(save.LoadUserProfile(), nullptr);  // the same text again: no second copy
  // Each failed load is logged, but the text is copied only if it is not already kept.
  EXPECT_EQ(log.Count("User cant be parsed"), 2);
  EXPECT_FALSE(store.HasKey("USER_PROFILE_UNREADABLE_2"));

  store.SetString("USER_PROFILE", "damaged two");
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  // The first copy is never overwritten; a different text gets the next numbered key.
  EXPECT_EQ(store.GetString("USER_PROFILE_UNREADABLE"), "damaged one");
  EXPECT_EQ(store.GetString("USER_PROFILE_UNREADABLE_2"), "damaged two");
}

TEST_F(SaveManagerTest, KeysComeFromTheSettings) {
  SaveSettings settings;
  settings.InstallKeyName = "OTHER_KEY";
  settings.ProfileKeySuffix = "0123456789!";
  save.SetSettings(settings);
  const UserProfile profile = SampleProfile();
  save.SaveUserProfile(&profile);
  // Read only after the save, because that is what creates the identifier under OTHER_KEY.
  const std::string key = store.GetString("OTHER_KEY") + "0123456789!";
  EXPECT_EQ(ProfileScrambler::Xor(*DecodeBase64(store.GetString("USER_PROFILE")), key),
            ProfileScrambler::ToText(profile));

  // Under another suffix the stored profile no longer reads.
  settings.ProfileKeySuffix = "9876543210?";
  // The identifier stays the same here, so the suffix alone is enough to make the profile
  // unreadable.
  save.SetSettings(settings);
  LogCapture log;
  EXPECT_EQ(save.LoadUserProfile(), nullptr);
  EXPECT_EQ(log.Count("User cant be parsed"), 1);
}

TEST_F(SaveManagerTest, CountersReadZeroByDefaultAndOutOfRangeValuesCountAsZero) {
  EXPECT_EQ(save.DailyBonusCount(), 0);
  save.SetDailyBonusCount(3);
  save.SetNumCompletedLevelsForSeries(4);
  save.SetAchievWeekStreak(2);
  EXPECT_EQ(save.DailyBonusCount(), 3);
  EXPECT_EQ(save.NumCompletedLevelsForSeries(), 4);
  EXPECT_EQ(save.AchievWeekStreak(), 2);
  EXPECT_EQ(store.GetInt("DailyBonusCount"), 3);

  // One value below the range and one above it: 2^40 is far beyond the int32 maximum of
  // 2147483647.
  for (const int64_t stored : {int64_t{-1}, int64_t{1} << 40}) {
    store.SetInt("DailyBonusCount", stored);
    LogCapture log;
    EXPECT_EQ(save.DailyBonusCount(), 0) << stored;
    // The line matters for 2^40: cutting it to 32 bits would also give 0, and only the log shows
    // that the value was recognized as out of range.
    EXPECT_EQ(log.Count("DailyBonusCount"), 1);
  }
  store.SetString("AchievWeekStreak", "3");  // a text is no counter
  // The text "3" is not converted to a number; a value of another type reads as 0.
  EXPECT_EQ(save.AchievWeekStreak(), 0);
}

TEST_F(SaveManagerTest, HandShownIsTrueOnlyForOne) {
  EXPECT_FALSE(save.IsHandShown());
  save.SetIsHandShown(true);
  EXPECT_EQ(store.GetInt("IsHandShown"), 1);
  EXPECT_TRUE(save.IsHandShown());
  store.SetInt("IsHandShown", 2);
  // Only a stored 1 means shown; other nonzero values do not count as true.
  EXPECT_FALSE(save.IsHandShown());
  save.SetIsHandShown(false);
  EXPECT_EQ(store.GetInt("IsHandShown"), 0);
}

TEST_F(SaveManagerTest, TimeStampsGoUnderTheirKeysToTheMinute) {
  // The 59 seconds show that stamps are cut and not rounded: 10:15:59 is stored as 10:15, not
  // 10:16.
  const LocalDateTime at{2027, 1, 5, 10, 15, 59};
  const LocalDateTime minute{2027, 1, 5, 10, 15, 0};
  save.SetDailyBonusLastTaken(at);
  save.SetSubGiftTakenLastDate(at);
  save.SetRestoreHpStartTime(at);
  save.SetLastPlayDate(at);
  save.SetLastDailyBonusShowDate(at);
  for (const char* key :
       {"DailyBonusLastTaken", "SubGiftTakenLastDate", "RestoreHpStartTime", "LastPlayDate", "LastDailyBonusShowDate"}) {
    // The month comes first, so 01/05 is January 5.
    EXPECT_EQ(store.GetString(key), "01/05/2027 10:15") << key;
  }
  EXPECT_EQ(save.RestoreHpStartTime(), minute);
  EXPECT_EQ(save.LastDailyBonusShowDate(), minute);

  // With nothing stored, a stamp reads as the zero date.
  EXPECT_EQ(save.GetRateGameTime(), Persistence::kZeroDate);
  // SetRateGameTime takes no argument and uses the world's clock, so the clock is set by hand to
  // get a known stamp; its 30 seconds are dropped too.
  w.world.Clock().Set({2027, 3, 1, 8, 5, 30});
  save.SetRateGameTime();
  EXPECT_EQ(store.GetString("RateGameTime"), "03/01/2027 08:05");
  EXPECT_EQ(save.GetRateGameTime(), (LocalDateTime{2027, 3, 1, 8, 5, 0}));
}

TEST_F(SaveManagerTest, PauseSavesTheGameRootsProfileButResumeDoesNot) {
  // The game root is on another object than the SaveManager, so the profile has to be found
  // through the world.
  PigmentaGame* game = w.world.CreateObject("Game")->AddComponent<PigmentaGame>();
  game->User = std::make_unique<UserProfile>(SampleProfile(9));
  w.world.SetPaused(true);
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, 9);

  game->User->CurrentLevel = 10;
  w.world.SetPaused(false);
  // Still 9 although the profile in memory is already at 10: only the change to paused writes.
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, 9);
  w.world.SetPaused(true);
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, 10);

  game->User.reset();  // none: nothing is written
  // The world is still paused from above, so it has to resume first for the next call to be a new
  // pause.
  w.world.SetPaused(false);
  w.world.SetPaused(true);
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, 10);
}

TEST(SaveManagerWithoutServices, LogsAndGoesOnWithDefaults) {
  World world;
  // This world has neither a preferences store nor app folders. Each call must still return its
  // default instead of failing.
  SaveManager* save = world.CreateObject("GameRoot")->AddComponent<SaveManager>();
  LogCapture log;
  const UserProfile profile = testing::SampleProfile();
  save->SaveUserProfile(&profile);
  EXPECT_EQ(save->LoadUserProfile(), nullptr);
  EXPECT_EQ(save->DailyBonusCount(), 0);
  EXPECT_FALSE(save->IsHandShown());
  EXPECT_EQ(save->LastPlayDate(), Persistence::kZeroDate);
  EXPECT_FALSE(save->SetAchievementProgressData(nullptr));
  const AchievementProgressData data;
  // False even for a valid record, since there is no folder to write it to; the caller can tell
  // that nothing was saved.
  EXPECT_FALSE(save->SetAchievementProgressData(&data));
  EXPECT_FALSE(save->GetAchievementProgressData().has_value());
  EXPECT_TRUE(log.Contains("no preferences store"));
  EXPECT_TRUE(log.Contains("no data folder"));
  world.SetPaused(true);  // no game root: nothing to save
}

}  // namespace
}  // namespace pigmenta
