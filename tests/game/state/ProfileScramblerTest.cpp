/*
 * Exercises the two steps between a player profile and its stored form: the profile becomes JSON
 * text, and that text is XORed with a repeating key and Base64 encoded. The tests go through both
 * steps in both directions, and call the text step and the XOR on their own where a case needs
 * bytes that a normal save would not produce. Unreadable input has to come back as an empty
 * optional with a reason in the caller's string.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "state/ProfileScrambler.h"

namespace pigmenta {
namespace {

// 36 + 11 characters, as the save store builds it.
constexpr std::string_view kKey = "0f4c2a9e-1b7d-4c3e-9a55-3d2f1e0b8c7aK7#qv2!mZp9";

// HEALTH is added before GEMS, and the tests index the inventory in that order. Level 12 also
// matters: the damage test searches the text for "CurrentLevel":12.
UserProfile SampleProfile() {
  UserProfile profile;
  profile.CurrentLevel = 12;
  profile.TotalLevel = 57;
  profile.AddRes(ResType::HEALTH, 4);
  profile.AddRes(ResType::GEMS, 1234);
  profile.NeedTutor = true;
  return profile;
}

// The size check is an ASSERT so that the loop cannot index past the end of b. It leaves only this
// helper, and the calling test goes on.
void ExpectSameProfile(const UserProfile& a, const UserProfile& b) {
  EXPECT_EQ(a.CurrentLevel, b.CurrentLevel);
  EXPECT_EQ(a.TotalLevel, b.TotalLevel);
  EXPECT_EQ(a.NeedTutor, b.NeedTutor);
  ASSERT_EQ(a.Inventory.size(), b.Inventory.size());
  for (size_t i = 0; i < a.Inventory.size(); ++i) {
    EXPECT_EQ(a.Inventory[i].Type, b.Inventory[i].Type) << i;
    EXPECT_EQ(a.Inventory[i].Amount, b.Inventory[i].Amount) << i;
  }
}

TEST(ProfileScrambler, TextHasTheRecordsMembersWithResourceTypesAsIntegers) {
  const nlohmann::json json = nlohmann::json::parse(ProfileScrambler::ToText(SampleProfile()));
  EXPECT_EQ(json.at("CurrentLevel"), 12);
  EXPECT_EQ(json.at("TotalLevel"), 57);
  EXPECT_EQ(json.at("NeedTutor"), true);
  // Must hold before the lines below: operator[] on a const json does not check its index, while
  // at() throws.
  ASSERT_EQ(json.at("Inventory").size(), 2u);
  EXPECT_EQ(json["Inventory"][0].at("Type"), 1);  // HEALTH
  EXPECT_EQ(json["Inventory"][1].at("Type"), 0);  // GEMS
  // I1 is the amount held and I2 its upper bound. AddRes was given no bound, so the largest int32
  // is written.
  EXPECT_EQ(json["Inventory"][1].at("Amount"), (nlohmann::json{{"I1", 1234}, {"I2", 2147483647}}));
}

TEST(ProfileScrambler, ScrambledFormRoundTripsAndIsPlainBase64OfTheJsonsLength) {
  UserProfile profile = SampleProfile();
  const std::string stored = ProfileScrambler::Scramble(profile, kKey);

  const std::optional<std::string> decoded = DecodeBase64(stored);
  ASSERT_TRUE(decoded.has_value()) << stored;
  // XOR maps each byte to one byte, so the decoded form is exactly as long as the JSON, with no
  // header or padding.
  EXPECT_EQ(decoded->size(), ProfileScrambler::ToText(profile).size());
  EXPECT_EQ(stored.find(ProfileScrambler::ToText(profile)), std::string::npos);

  std::string failure;
  const std::optional<UserProfile> back = ProfileScrambler::Unscramble(stored, kKey, failure);
  ASSERT_TRUE(back.has_value()) << failure;
  ExpectSameProfile(*back, profile);
}

TEST(ProfileScrambler, KeyRepeatsOverTextsLongerThanIt) {
  const std::string bytes(100, 'a');
  const std::string mixed = ProfileScrambler::Xor(bytes, "ab");
  // With the key "ab", even positions give 'a' ^ 'a' = 0 and odd ones 'a' ^ 'b' = 0x61 ^ 0x62 =
  // 0x03. The result is full of zero bytes, so it must be handled by length and not as a C string.
  for (size_t i = 0; i < mixed.size(); ++i) EXPECT_EQ(mixed[i], i % 2 == 0 ? '\0' : '\x03') << i;
  // XOR with the same key is its own inverse. This also catches an empty result, for which the
  // loop above would check nothing.
  EXPECT_EQ(ProfileScrambler::Xor(mixed, "ab"), bytes);
}

TEST(ProfileScrambler, ReadsTypeNamesAndClampsAmountsIntoTheirBound) {
  std::string failure;
  const auto profile = ProfileScrambler::FromText(
      R"({"CurrentLevel":3,"TotalLevel":4,"NeedTutor":false,"Inventory":[{"Type":"HEALTH","Amount":{"I1":9,"I2":5}},{"Type":0,"Amount":{"I1":-4,"I2":100}}]})",
      failure);
  ASSERT_TRUE(profile.has_value()) << failure;
  // A type may be given by name or by number. I1 is forced into 0..I2: 9 with bound 5 becomes 5,
  // and below, -4 with bound 100 becomes 0.
  EXPECT_EQ(profile->Inventory[0].Amount, (IntInt{5, 5}));
  EXPECT_EQ(profile->Inventory[1].Amount, (IntInt{0, 100}));
}

// A profile written before the checksum existed (no "Check") still reads.
TEST(ProfileScrambler, ProfilesWithoutAChecksumStillRead) {
  std::string failure;
  const auto profile = ProfileScrambler::FromText(
      R"({"CurrentLevel":12,"TotalLevel":57,"NeedTutor":true,"Inventory":[{"Type":1,"Amount":{"I1":4,"I2":2147483647}}]})",
      failure);
  ASSERT_TRUE(profile.has_value()) << failure;
  EXPECT_EQ(profile->TotalLevel, 57);
}

// Damage that still parses: every member is required, the checksum must match, and a level
// of 0 or less is no profile. A number no double holds is a failed read, not an exception.
TEST(ProfileScrambler, DamageThatStillParsesIsUnreadable) {
  const std::string good = ProfileScrambler::ToText(SampleProfile());
  // Works on a copy, so each case starts from the intact text. If the searched text is gone, the
  // EXPECT reports it here instead of letting a case run undamaged without notice.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // The replaced() cases carry a checksum; level 13, for one, is a valid level that only the
  // checksum can refuse. The literal texts have no "Check", so they must be refused for the defect
  // itself.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a digit changed", replaced("\"CurrentLevel\":12", "\"CurrentLevel\":13")},
      {"a member name flipped", replaced("\"CurrentLevel\"", "\"CurrentLeve\x6c\x01\"")},
      {"the checksum changed", replaced("\"Check\":\"", "\"Check\":\"0")},
      {"a missing wallet amount", R"({"CurrentLevel":2,"TotalLevel":2,"NeedTutor":false,"Inventory":[{"Type":0,"Amount":{"I1":5}}]})"},
      {"a missing member", R"({"CurrentLevel":2,"Inventory":[],"NeedTutor":false})"},
      {"a level of 0", R"({"CurrentLevel":0,"TotalLevel":2,"NeedTutor":false,"Inventory":[]})"},
      {"a number beyond a double", R"({"CurrentLevel":21e7483647,"TotalLevel":2,"NeedTutor":false,"Inventory":[]})"},
      {"nested too deep", std::string(100, '[') + std::string(100, ']')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    // Fresh for each case, so a reason left by an earlier one cannot satisfy the check below.
    std::string failure;
    EXPECT_FALSE(ProfileScrambler::FromText(c.text, failure).has_value());
    EXPECT_FALSE(failure.empty());
  }
}

TEST(ProfileScrambler, UnreadableFormsGiveNothingAndAReason) {
  // Same length as kKey, with only index 35 changed from 'a' to 'X'. One wrong byte in every 47 is
  // enough to make the text unreadable.
  const std::string otherKey = std::string(kKey.substr(0, 35)) + "X" + std::string(kKey.substr(36));
  const std::string good = ProfileScrambler::Scramble(SampleProfile(), kKey);
  // Cutting four characters removes one whole Base64 group, so the truncated form still decodes
  // and the loss has to be noticed in the text. The last three cases use the right key and
  // encoding, so they reach the JSON reader and fail on their content.
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"not Base64", "not base64!"},
      {"another key", ProfileScrambler::Scramble(SampleProfile(), otherKey)},
      {"truncated", good.substr(0, good.size() - 4)},
      {"JSON of the wrong shape", EncodeBase64(ProfileScrambler::Xor("[1,2]", kKey))},
      {"wrong member type", EncodeBase64(ProfileScrambler::Xor(R"({"CurrentLevel":"five"})", kKey))},
      {"undeclared resource type", EncodeBase64(ProfileScrambler::Xor(R"({"CurrentLevel":2,"Inventory":[{"Type":7}]})", kKey))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    std::string failure;
    EXPECT_FALSE(ProfileScrambler::Unscramble(c.stored, kKey, failure).has_value());
    EXPECT_FALSE(failure.empty());
  }
}

}  // namespace
}  // namespace pigmenta
