/*
 * Checks the byte form of AchievementProgressData from both sides: a real record must survive a
 * write and a read, and input that is damaged, too big, too deep or of the wrong shape must give
 * no value plus a reason. Bad input is made by altering good bytes or by encoding hand-written
 * JSON as CBOR. Having no value is not proof of an error, since empty input gives none too; the
 * failure string tells the two apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "state/AchievementProgressData.h"
#include "state/BinarySerializer.h"
#include "game/state/SaveFixture.h"

namespace pigmenta {
namespace {

std::optional<AchievementProgressData> Decode(const Bytes& bytes, std::string& failure) {
  return BinarySerializer::FromByteArray<AchievementProgressData>(bytes, failure);
}

Bytes Cbor(const Json& json) { return Json::to_cbor(json); }

TEST(BinarySerializer, RecordRoundTripsAndEmptyInputIsNoneWithoutAFailure) {
  const AchievementProgressData data = testing::SampleProgress();
  // Starts non-empty so the check after the decode proves that success clears text left by an
  // earlier call.
  std::string failure = "stale";
  EXPECT_EQ(Decode(BinarySerializer::ToByteArray(data), failure), data);
  EXPECT_TRUE(failure.empty());

  EXPECT_FALSE(Decode({}, failure).has_value());
  EXPECT_TRUE(failure.empty());

  // An empty record keeps its empty lists, none-valued members and the zero date.
  AchievementProgressData empty;
  empty.Daily.emplace_back();
  EXPECT_EQ(Decode(BinarySerializer::ToByteArray(empty), failure), empty);
}

TEST(BinarySerializer, NestingPastTheLimitIsRefusedBeforeItIsBuilt) {
  // A megabyte of "array of one" headers would recurse a million levels deep.
  Bytes deep(BinarySerializer::kMaxBytes, 0x81);
  std::string failure;
  EXPECT_FALSE(Decode(deep, failure).has_value());
  EXPECT_NE(failure.find("nested deeper"), std::string::npos) << failure;

  // The empty array is already one level and the loop adds kMaxDepth - 1 more, so nested sits
  // exactly on the limit. With a limit of 3 the loop would run twice and give [[[]]].
  Json nested = Json::array();
  for (int i = 1; i < BinarySerializer::kMaxDepth; ++i) nested = Json::array({nested});
  Json document;
  EXPECT_TRUE(BinarySerializer::DecodeDocument(Cbor(nested), document, failure)) << failure;
  EXPECT_FALSE(BinarySerializer::DecodeDocument(Cbor(Json::array({nested})), document, failure));
}

TEST(BinarySerializer, BadBytesGiveNoneAndSayWhy) {
  const Bytes good = BinarySerializer::ToByteArray(testing::SampleProgress());
  // The declared length is far beyond the single byte of text that follows, so it has to be
  // refused, not used to reserve memory.
  Bytes hugeDeclaredString = {0xA1, 0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  const struct {
    const char* what;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + 20), "damaged"},
      {"trailing bytes", [&] {
         // The record itself stays intact here; one byte left over after it is enough to refuse
         // the whole input.
         Bytes more = good;
         more.push_back(0);
         return more;
       }(), "damaged"},
      {"a string that claims more bytes than there are", hugeDeclaredString, "damaged"},
      {"oversized", Bytes(BinarySerializer::kMaxBytes + 1, 0), "more than"},
      {"not an object", Cbor(Json::array({1, 2})), "not a AchievementProgressData"},
      {"a list member of the wrong type", Cbor(Json{{"Permanent", 5}}), "does not fit"},
      {"a nested member of the wrong type", Cbor(Json{{"Daily", Json::array({Json{{"Level", "two"}}})}}), "does not fit"},
      {"a date in another form", Cbor(Json{{"DailyGenerated", "01/05/2027 10:15"}}), "does not fit"},
      {"an impossible date", Cbor(Json{{"DailyGenerated", "2027-02-30T10:15:00"}}), "does not fit"},
      {"an undeclared resource type",
       Cbor(Json{{"Permanent", Json::array({Json{{"Reward", Json{{"Type", 9}}}}})}}), "does not fit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    std::string failure;
    EXPECT_FALSE(Decode(c.bytes, failure).has_value());
    // Matched as a substring, so the wording around the reason may change but these fragments may
    // not.
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
}

TEST(BinarySerializer, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  LogCapture log;
  std::string failure;
  const auto data = Decode(Cbor(Json{{"Daily", Json::array({Json{{"UID", "X"}}})}, {"FutureField", 3}}), failure);
  ASSERT_TRUE(data.has_value()) << failure;
  ASSERT_EQ(data->Daily.size(), 1u);
  EXPECT_EQ(data->Daily[0].UID, "X");
  EXPECT_FALSE(data->Daily[0].Validate());  // no progress or reward: the controller repairs it
  EXPECT_TRUE(data->Permanent.empty());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pigmenta
