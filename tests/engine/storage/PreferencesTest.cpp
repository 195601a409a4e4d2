/*
 * Exercises a Preferences store through its getters and setters, usually once on the open store
 * and again after Reopen, which proves that the values come from the file. The fixture gives each
 * of its tests a new prefs.db in a temporary folder, while the last test uses a store without a
 * file. A key holds an integer or a string, and reading it as the other kind gives the caller's
 * default.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // Closes the file first, as a quitting game does, then opens it again.
  void Reopen() {
    // Without this, the assignment below would open the file a second time before the old store
    // was destroyed.
    store_.reset();
    store_ = Preferences::Open(path_);
  }

  // The order of these three matters: each is built from the one above, and destruction runs
  // backwards, so the store closes before its folder object goes.
  testing::TempFolder folder_;
  std::string path_ = folder_ / "prefs.db";
  std::unique_ptr<Preferences> store_ = Preferences::Open(path_);
};

TEST_F(PreferencesTest, OpensPersistentStoreWithoutErrors) {
  LogCapture log;
  // The fixture opened the store before the capture began, so it is opened again for its log lines
  // to be seen.
  Reopen();
  EXPECT_TRUE(store_->IsPersistent());
  EXPECT_EQ(store_->Path(), path_);
  EXPECT_EQ(log.Count("[ERROR]"), 0);
  EXPECT_EQ(log.Count("[Warning]"), 0);
}

TEST_F(PreferencesTest, KeyHoldsOneKindAndOtherKindReadsAsDefault) {
  store_->SetInt("Lang", 1);
  store_->SetString("USER_PROFILE", "abc");

  // The default 9 differs from the stored 1, so the result tells a stored value from a fallback.
  EXPECT_EQ(store_->GetInt("Lang", 9), 1);
  EXPECT_EQ(store_->GetString("Lang", "dflt"), "dflt");
  EXPECT_EQ(store_->GetString("USER_PROFILE", "dflt"), "abc");
  EXPECT_EQ(store_->GetInt("USER_PROFILE", 9), 9);
  EXPECT_EQ(store_->GetInt("Missing", -3), -3);
  EXPECT_EQ(store_->GetString("Missing", "none"), "none");
  EXPECT_EQ(store_->GetInt("Missing"), 0);
  EXPECT_EQ(store_->GetString("Missing"), "");

  // Writing the other kind replaces the value, also on disk.
  store_->SetString("Lang", "1");
  Reopen();
  // The string "1" is not converted to a number, so the default comes back.
  EXPECT_EQ(store_->GetInt("Lang", 9), 9);
  EXPECT_EQ(store_->GetString("Lang"), "1");
}

TEST_F(PreferencesTest, ValuesSurviveRestartExactly) {
  // Covers both ends of the 64-bit range; 1LL << 40 would be lost in 32 bits.
  const std::int64_t ints[] = {0,
                               -1,
                               1,
                               std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max(),
                               1LL << 40};
  // Length 10 keeps the zero byte and what follows it. "123" must come back as a string although
  // it looks like a number.
  const std::string strings[] = {"",
                                 "plain",
                                 "Пигмента ✓ 🎨",
                                 std::string("nul\0inside", 10),
                                 "  leading and trailing  ",
                                 "123",
                                 std::string(1 << 20, 'x')};
  for (size_t i = 0; i < std::size(ints); ++i) store_->SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i)
    store_->SetString("str" + std::to_string(i), strings[i]);

  Reopen();
  for (size_t i = 0; i < std::size(ints); ++i) {
    // 77 is not among the stored values, so a lost key cannot pass as a stored one.
    EXPECT_EQ(store_->GetInt("int" + std::to_string(i), 77), ints[i]) << i;
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    const std::string key = "str" + std::to_string(i);
    // Tells a stored empty string from a key that is absent.
    EXPECT_TRUE(store_->HasKey(key)) << key;
    EXPECT_TRUE(store_->GetString(key, "default") == strings[i]) << key;
  }
}

TEST_F(PreferencesTest, OverwriteAndDeleteAreDurable) {
  store_->SetInt("DailyBonusCount", 1);
  store_->SetInt("DailyBonusCount", 2);
  store_->SetInt("IsHandShown", 1);
  store_->SetString("VisitedTime", "{}");
  EXPECT_TRUE(store_->DeleteKey("IsHandShown"));
  // Deleting a key that was never stored counts as success.
  EXPECT_TRUE(store_->DeleteKey("NeverStored"));
  EXPECT_FALSE(store_->HasKey("IsHandShown"));

  Reopen();
  EXPECT_EQ(store_->GetInt("DailyBonusCount"), 2);
  EXPECT_FALSE(store_->HasKey("IsHandShown"));
  EXPECT_TRUE(store_->HasKey("VisitedTime"));

  EXPECT_TRUE(store_->DeleteAll());
  EXPECT_TRUE(store_->All().empty());
  Reopen();
  EXPECT_TRUE(store_->All().empty());
  // The store stays usable after being emptied.
  store_->SetInt("Lang", 1);
  Reopen();
  EXPECT_EQ(store_->GetInt("Lang"), 1);
}

// Keys come from outside; none may change the query or touch another key.
TEST_F(PreferencesTest, HostileKeysAreJustKeys) {
  const std::string keys[] = {
      "'; DROP TABLE preferences; --",
      "\"); DELETE FROM preferences; --",
      "it's",
      "\"quoted\"",
      "%",
      "_",
      "*",
      "a%",
      "key\nwith newline",
      "",
      "ключ",
      std::string("nul\0key", 7),
      std::string("nul\0other", 9),
      "?1",
      ":key",
      "@key",
      "$key",
  };
  // Each value repeats its key, so a value filed under the wrong key is noticed. The two keys
  // starting with "nul" would collide if keys were cut at the zero byte.
  for (const auto& key : keys) ASSERT_TRUE(store_->SetString(key, "value of " + key));
  store_->SetInt("Lang", 1);

  // Wildcards in a key must not match other keys.
  EXPECT_TRUE(store_->DeleteKey("%"));
  // As an SQL LIKE pattern this would match any one-character key, such as "*".
  EXPECT_TRUE(store_->DeleteKey("_"));

  Reopen();
  EXPECT_EQ(store_->GetInt("Lang"), 1);
  EXPECT_FALSE(store_->HasKey("%"));
  EXPECT_FALSE(store_->HasKey("_"));
  for (const auto& key : keys) {
    if (key == "%" || key == "_") continue;
    EXPECT_TRUE(store_->GetString(key) == "value of " + key) << key;
  }
  // 17 keys, less the two deleted, plus "Lang" makes 16; a merged, lost or extra key changes the
  // count.
  EXPECT_EQ(store_->All().size(), std::size(keys) - 2 + 1);
}

TEST_F(PreferencesTest, AllListsEveryKeyInByteOrder) {
  store_->SetString("b", "two");
  store_->SetInt("a", 1);
  store_->SetInt("B", 3);
  store_->SetString("\xc3\xa9", "e acute");  // above every ASCII key
  store_->SetInt("a0", 4);

  // Byte order puts "B" (0x42) before "a" (0x61), and "a" before "a0" as its prefix. The keys were
  // stored in another order, so insertion order would fail.
  const std::vector<PreferenceEntry> expected = {{"B", std::int64_t{3}},
                                                 {"a", std::int64_t{1}},
                                                 {"a0", std::int64_t{4}},
                                                 {"b", std::string("two")},
                                                 {"\xc3\xa9", std::string("e acute")}};
  EXPECT_EQ(store_->All(), expected);
  Reopen();
  EXPECT_EQ(store_->All(), expected);
}

// Setters report success here although nothing is saved, unlike on the in-memory store that Open
// falls back to, where SetInt returns false.
TEST(PreferencesInMemory, BehavesLikeTheStoreButKeepsNothing) {
  auto store = Preferences::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->Path().empty());
  EXPECT_TRUE(store->SetInt("Lang", 1));
  EXPECT_TRUE(store->SetString("Name", "Ann"));
  EXPECT_EQ(store->GetInt("Lang"), 1);
  EXPECT_EQ(store->GetInt("Name", 5), 5);
  EXPECT_TRUE(store->DeleteKey("Lang"));
  EXPECT_EQ(store->All(), (std::vector<PreferenceEntry>{{"Name", std::string("Ann")}}));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("Name"));
}

}  // namespace
}  // namespace pigmenta
