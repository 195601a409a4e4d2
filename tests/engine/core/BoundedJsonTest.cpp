/*
 * Feeds ReadJson and ReadCbor documents under tight limits on input size, nesting, number of
 * values and members per container. Both return an optional and explain a refusal in a failure
 * string. The tests search that string for fixed words, so rewording a message can break them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BoundedJson.h"

// Hostile inputs end as a failed read with a reason, never as an exception, an abort or a
// stack overflow; ordinary documents read whole.

namespace pigmenta {
namespace {

// In order: 1000 bytes of input, 8 levels of nesting, 50 values in all and 20 members in one
// container.
constexpr JsonLimits kSmall{1000, 8, 50, 20};

// Takes ints so that byte literals need no casts; each is cut to its low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (const int value : values) bytes.push_back(static_cast<uint8_t>(value));
  return bytes;
}

// "[[1,1,...]]": nested once, so no container holds more than the limit's members.
std::string ManyValues(int count) {
  std::string text = "[";
  // Starts a new inner array at every tenth value: 12 values give one array of ten and one of two.
  // At 60 there are six arrays of ten in 133 characters, so only the limit of 50 values is passed.
  for (int i = 0; i < count; ++i) text += (i % 10 == 0 ? (i == 0 ? "[" : "],[") : ",") + std::string("1");
  return text + "]]";
}

TEST(BoundedJson, OrdinaryDocumentsReadWhole) {
  std::string failure;
  const auto json = ReadJson(R"({"a": [1, 2.5, "x", null, true], "b": {"c": -3}})", kSmall, failure);
  ASSERT_TRUE(json.has_value()) << failure;
  EXPECT_EQ((*json)["b"]["c"], -3);
  // Encoding the parsed document and reading it back checks both readers against each other.
  const std::vector<uint8_t> cbor = nlohmann::json::to_cbor(*json);
  const auto back = ReadCbor(std::span<const uint8_t>(cbor), kSmall, failure);
  ASSERT_TRUE(back.has_value()) << failure;
  EXPECT_EQ(*back, *json);
}

TEST(BoundedJson, HostileTextIsAFailedReadWithAReason) {
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"a number no double holds", R"({"CurrentLevel": 21e7483647})", "a number out of range"},
      {"nested too deep", std::string(100, '[') + std::string(100, ']'), "nested deeper than 8"},
      {"too many values", ManyValues(60), "more than 50 values"},
      {"larger than allowed", std::string(2000, ' ') + "1", "more than the 1000 allowed"},
      {"broken text, with its place", "{\n  \"a\": [,]\n}", "line 2"},
      {"text after the document", "{} {}", "syntax error"},
      {"invalid UTF-8 in a string", "[\"\xff\xfe\"]", "syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    EXPECT_FALSE(ReadJson(c.text, kSmall, failure).has_value());
    // Looks for the reason as well as the failure, so a case refused on other grounds does not
    // pass.
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
}

TEST(BoundedJson, HostileCborIsAFailedReadWithAReason) {
  // Each 0x81 opens an array holding one item, so a reader that recursed without a limit could run
  // out of stack.
  std::vector<uint8_t> deep(200000, 0x81);  // arrays of one, a hundred thousand deep
  deep.push_back(0x00);
  // CBOR states a container's size up front, so an oversized claim can be refused before its
  // members arrive: 0xb8 0x30 announces a map of 48 against a limit of 20. In the cut-short case
  // 0x82 promises two items and one follows.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      // An array declaring 2^63 members: the plain reader throws out of its builder.
      {"a declared size beyond memory", Bytes({0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), "declares"},
      {"a map declaring more members than allowed", Bytes({0xb8, 0x30}), "declares 48 members"},
      {"nested too deep", deep, "nested deeper than 8"},
      {"cut short", Bytes({0x82, 0x01}), "damaged"},
      {"bytes after the item", Bytes({0x01, 0x02}), "damaged"},
      {"a string longer than the input", Bytes({0x7a, 0x00, 0x10, 0x00, 0x00, 0x41}), "damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string failure;
    // The size limit is 1 MiB here, so the 200,001 bytes of `deep` get past it and are refused for
    // their nesting.
    EXPECT_FALSE(ReadCbor(std::span<const uint8_t>(c.bytes), JsonLimits{size_t{1} << 20, 8, 1000, 20}, failure)
                     .has_value());
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
}

}  // namespace
}  // namespace pigmenta
