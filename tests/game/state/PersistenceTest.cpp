/*
 * Exercises Persistence on an in-memory Preferences store: times kept as text to the minute, a
 * count of visits per hour kept as JSON, and the language choice. Tests either write through
 * Persistence and look at the raw stored value, or plant raw values and read them back through
 * Persistence. For times, a missing value and an unreadable one both read as the zero date, and
 * only the log line separates them, which is why so many checks count log lines. The last two
 * tests do without the fixture, to cover a null store and a store registered with a World.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Preferences.h"
#include "state/Persistence.h"

namespace pigmenta {
namespace {

constexpr LocalDateTime kZero = Persistence::kZeroDate;

class PersistenceTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so keys and counts do not carry over from one test
  // to the next.
  std::unique_ptr<Preferences> store = Preferences::InMemory();

  void Visit(const LocalDateTime& at) { Persistence::AddVisitedTime(store.get(), at); }
  // Parses the stored text directly, so the stored format itself is under test. Entry i is the
  // count for hour i. A missing record or member makes the JSON library throw, which fails the
  // test.
  std::vector<int64_t> StoredCounts() const {
    const auto record = nlohmann::json::parse(store->GetString(Persistence::kVisitedTimeKey));
    return record.at("visitedTimes").get<std::vector<int64_t>>();
  }
  void StoreCounts(const std::string& json) { store->SetString(Persistence::kVisitedTimeKey, json); }
};

// The seconds are dropped, not rounded: 10:15:59 comes back as 10:15:00.
TEST_F(PersistenceTest, StampIsWrittenInThePatternAndReadsBackTruncatedToTheMinute) {
  Persistence::SaveTimeToPersist(store.get(), "RateGameTime", LocalDateTime{2027, 1, 5, 10, 15, 59});
  EXPECT_EQ(store->GetString("RateGameTime"), "01/05/2027 10:15");
  LogCapture log;
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "RateGameTime"), (LocalDateTime{2027, 1, 5, 10, 15, 0}));
  EXPECT_TRUE(log.Lines().empty());
}

// The zero date is an ordinary value in the pattern, so reading it back must not count as a parse
// error.
TEST_F(PersistenceTest, ZeroDateRoundTripsAndMissingOrEmptyStampsReadAsZeroSilently) {
  LogCapture log;
  Persistence::SaveTimeToPersist(store.get(), "DailyBonusLastTaken", kZero);
  EXPECT_EQ(store->GetString("DailyBonusLastTaken"), "01/01/0001 00:00");
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "DailyBonusLastTaken"), kZero);
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "NeverWritten"), kZero);
  store->SetString("Empty", "");
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "Empty"), kZero);
  EXPECT_EQ(Persistence::GetTimeFromPersist(""), kZero);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PersistenceTest, YearFirstDateUnderAKeyLogsTheParseErrorAndReadsAsZero) {
  store->SetString("RateGameTime", "2027/01/05 10:15");
  LogCapture log;
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "RateGameTime"), kZero);
  EXPECT_EQ(log.Count("[ERROR] Error parsing Time!"), 1);
}

// The key exists but holds no text. Treating that as a missing stamp would give the same zero date
// and hide the bad value, so one error line is required.
TEST_F(PersistenceTest, IntegerUnderAStampKeyIsUnreadableNotNever) {
  store->SetInt("RestoreHpStartTime", 1234);
  LogCapture log;
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(store.get(), "RestoreHpStartTime"), kZero);
  EXPECT_EQ(log.Count("Error parsing Time!"), 1);
}

TEST(PersistenceStamp, ParsesOnlyThePatternExactly) {
  EXPECT_EQ(Persistence::GetTimeFromPersist("12/31/2026 23:59"), (LocalDateTime{2026, 12, 31, 23, 59, 0}));
  EXPECT_EQ(Persistence::GetTimeFromPersist("02/29/2028 00:00"), (LocalDateTime{2028, 2, 29, 0, 0, 0}));
  EXPECT_EQ(Persistence::GetTimeFromPersist("12/31/9999 23:59"), (LocalDateTime{9999, 12, 31, 23, 59, 0}));

  // A number parser that accepts signs, blanks or short fields would let several of these through,
  // so field widths and separators matter as much as the ranges of the values.
  const char* rejected[] = {
      "2027-01-05 10:15",     // year first
      "2027-01-05T10:15:00",  // ISO
      "1/5/2027 10:15",       // one-digit fields
      "01/05/27 10:15",       // two-digit year
      "01/05/2027 10:15:30",  // seconds
      "01/05/2027 10:15 ",    // trailing blank
      " 01/05/2027 10:15",    // leading blank
      "01-05-2027 10:15",     // other separators
      "01/05/2027T10:15",
      "01/05/2027 10.15",
      "13/01/2027 10:00",  // month 13
      "00/10/2027 10:00",  // month 0
      "02/29/2027 10:00",  // no leap day that year
      "04/31/2027 10:00",
      "01/05/0000 10:00",  // year 0
      "01/05/2027 24:00",
      "01/05/2027 23:60",
      "+1/05/2027 10:15",  // a sign where a digit belongs
      "01/05/2027 1a:15",
      "\xD9\xA1\xD9\xA2/05/2027 10:15",  // Arabic-Indic digits: culture digits are not ours
      "garbage",
  };
  for (const char* text : rejected) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_EQ(Persistence::GetTimeFromPersist(text), kZero);
    EXPECT_EQ(log.Count("Error parsing Time!"), 1);
  }
}

// Year 10000 does not fit four digits and 30 February does not exist. Both must be refused before
// the write, or the store would hold a stamp that cannot be read back.
TEST_F(PersistenceTest, TimeThatCannotBeWrittenInThePatternIsNotStored) {
  LogCapture log;
  Persistence::SaveTimeToPersist(store.get(), "LastPlayDate", LocalDateTime{10000, 1, 1, 0, 0, 0});
  Persistence::SaveTimeToPersist(store.get(), "LastPlayDate", LocalDateTime{2027, 2, 30, 0, 0, 0});
  EXPECT_FALSE(store->HasKey("LastPlayDate"));
  EXPECT_EQ(log.Count("[ERROR] SaveTimeToPersist"), 2);
}

TEST_F(PersistenceTest, VisitsLessThanHalfAnHourApartCountOnce) {
  Visit({2027, 1, 5, 9, 0, 0});
  Visit({2027, 1, 5, 9, 10, 0});  // 10 minutes later: the same visit
  EXPECT_EQ(StoredCounts()[9], 1);
  Visit({2027, 1, 5, 9, 50, 0});  // 40 minutes after the last counted one
  EXPECT_EQ(StoredCounts()[9], 2);
  EXPECT_EQ(Persistence::GetLastActiveTime(store.get()), (LocalDateTime{2027, 1, 5, 9, 50, 0}));
  Visit({2027, 1, 5, 10, 20, 0});  // exactly 30 minutes: not less, so it counts
  EXPECT_EQ(StoredCounts()[10], 1);
  // The record has a slot for each hour of the day, though only hours 9 and 10 were visited.
  EXPECT_EQ(StoredCounts().size(), 24u);
}

// The gap is judged by its size in either direction: 36 hours back counts, 15 minutes back does
// not. A signed comparison would see an earlier time as less than 30 minutes on and ignore visits
// until the clock caught up.
TEST_F(PersistenceTest, VisitAfterTheClockWasSetBackStillCounts) {
  Visit({2027, 1, 6, 20, 0, 0});
  Visit({2027, 1, 5, 8, 0, 0});  // a day and a half earlier
  EXPECT_EQ(StoredCounts()[8], 1);
  Visit({2027, 1, 5, 7, 45, 0});  // within half an hour, backwards
  EXPECT_EQ(StoredCounts()[7], 0);
}

TEST_F(PersistenceTest, MostVisitedHourPrefersTheLowestOnATie) {
  std::vector<int64_t> counts(24, 0);
  counts[9] = 5;
  counts[20] = 5;
  counts[3] = 4;
  StoreCounts(nlohmann::json{{"visitedTimes", counts}}.dump());
  EXPECT_EQ(Persistence::GetMostVisitedTime(store.get()), 9);
}

TEST_F(PersistenceTest, MostVisitedHourWithoutARecordIsEleven) {
  EXPECT_EQ(Persistence::GetMostVisitedTime(store.get()), 11);
}

// A readable list gives an hour from its own entries, and hour 0 when it is empty or all zero.
// Only a record without a usable list falls back to 11.
TEST_F(PersistenceTest, MostVisitedHourOfOddRecords) {
  struct Case {
    const char* record;
    int hour;
  };
  // The row with 18446744073709551615 must still pick hour 1: wrapped into a signed 64-bit number
  // it would become -1 and lose to the 3 beside it.
  const Case cases[] = {
      {R"({"visitedTimes":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 0},  // all zero
      {R"({"visitedTimes":[0,3,7]})", 2},  // short: its own entries still count
      {R"({"visitedTimes":[5]})", 0},
      {R"({"visitedTimes":[]})", 0},
      {R"({"visitedTimes":[0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,99]})", 1},  // no hour 24
      {R"({"visitedTimes":[0,"lots",2,-9,1.5]})", 2},                                      // junk counts 0
      {R"({"visitedTimes":[0,18446744073709551615,3]})", 1},
      {R"({"visitedTimes":"9"})", 11},  // unreadable records: as if none
      {R"({"other":[1,2]})", 11},
      {R"([1,2,3])", 11},
      {"not json", 11},
      {"", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    StoreCounts(c.record);
    EXPECT_EQ(Persistence::GetMostVisitedTime(store.get()), c.hour);
  }
}

// Hour 20 lies past the two stored entries, so the list has to grow before that count can be
// raised.
TEST_F(PersistenceTest, VisitIntoAShortRecordKeepsItsCountsAndGrowsItToADay) {
  StoreCounts(R"({"visitedTimes":[4,2]})");
  Visit({2027, 1, 5, 20, 5, 0});
  std::vector<int64_t> expected(24, 0);
  expected[0] = 4;
  expected[1] = 2;
  expected[20] = 1;
  EXPECT_EQ(StoredCounts(), expected);
}

TEST_F(PersistenceTest, VisitIntoAnUnreadableRecordStartsAFreshOne) {
  StoreCounts("{broken");
  LogCapture log;
  Visit({2027, 1, 5, 23, 59, 0});
  std::vector<int64_t> expected(24, 0);
  expected[23] = 1;
  EXPECT_EQ(StoredCounts(), expected);
  EXPECT_EQ(log.Count("[Warning] VisitedTime cannot be read"), 1);
}

// An unset language also reads as English, so IsHasSavedLang is what tells a real choice from the
// default.
TEST_F(PersistenceTest, LanguageChoice) {
  EXPECT_FALSE(Persistence::IsHasSavedLang(store.get()));
  EXPECT_EQ(Persistence::Lang(store.get()), Persistence::kLangEnglish);
  Persistence::SetLang(store.get(), Persistence::kLangRussian);
  EXPECT_TRUE(Persistence::IsHasSavedLang(store.get()));
  EXPECT_EQ(Persistence::Lang(store.get()), Persistence::kLangRussian);

  LogCapture log;
  // A value outside the known languages is refused with an error and the earlier choice stays
  // stored.
  Persistence::SetLang(store.get(), 2);
  EXPECT_EQ(store->GetInt("Lang"), Persistence::kLangRussian);
  EXPECT_EQ(log.Count("[ERROR] SetLang"), 1);
  // These are planted directly, since SetLang refuses such values. The last has its low 32 bits
  // all zero, so narrowing it before the range check would turn it into 0 and lose the warning.
  for (int64_t stored : {int64_t{2}, int64_t{-1}, int64_t{1} << 40}) {
    store->SetInt("Lang", stored);
    EXPECT_EQ(Persistence::Lang(store.get()), Persistence::kLangEnglish) << stored;
  }
  EXPECT_EQ(log.Count("[Warning] Lang holds"), 3);
}

TEST(PersistenceWithoutStore, EveryCallLogsAndGivesItsDefault) {
  World world;  // no Preferences registered
  Preferences* none = Persistence::StoreOf(world);
  ASSERT_EQ(none, nullptr);
  LogCapture log;
  Persistence::SaveTimeToPersist(none, "RateGameTime", {2027, 1, 5, 10, 0, 0});
  EXPECT_EQ(Persistence::GetTimeFromPersistByKey(none, "RateGameTime"), kZero);
  Persistence::AddVisitedTime(none, {2027, 1, 5, 10, 0, 0});
  EXPECT_EQ(Persistence::GetMostVisitedTime(none), 11);
  EXPECT_FALSE(Persistence::IsHasSavedLang(none));
  EXPECT_EQ(Persistence::Lang(none), 0);
  Persistence::SetLang(none, 1);
  Persistence::SetLastActiveTime(none, world.Clock());
  // One line for each of the eight calls above, so a call that relies on another must not report
  // the null store twice.
  EXPECT_EQ(log.Count("no preferences store"), 8);
}

TEST(PersistenceInWorld, LastActiveTimeTakesTheWorldClock) {
  World world;
  // The world's services take ownership of the store; the reference stays usable while the world
  // lives.
  Preferences& store = world.Services().Add(Preferences::InMemory());
  world.Clock().Set({2027, 1, 5, 22, 40, 30});
  Persistence::SetLastActiveTime(Persistence::StoreOf(world), world.Clock());
  EXPECT_EQ(store.GetString("LastActiveTime"), "01/05/2027 22:40");
}

}  // namespace
}  // namespace pigmenta
