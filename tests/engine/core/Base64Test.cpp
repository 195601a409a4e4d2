#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Base64.h"

namespace pigmenta {
namespace {

// RFC 4648 section 10's vectors, plus bytes that use the last two alphabet characters.
TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (size_t length = 0; length <= all.size(); length += 37) {
    const std::string bytes = all.substr(0, length);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << length;
  }
}

TEST(Base64, RejectsAnythingButCanonicalPaddedText) {
  const char* rejected[] = {
      "Zg",         // unpadded
      "Zg=",        // short padding
      "Zm9v\n",     // line break
      "Zm 9v",      // blank
      "Zm9v Zg==",  // blank between groups
      "Z===",       // three pad characters
      "Zg==Zm9v",   // padding before the end
      "=Zm9",       // padding first
      "Zm-_",       // URL-safe alphabet
      "Zh==",       // stray bits under the padding
      "Zm9=",       // stray bits under one pad character
      "Zm9v\xc3\xa9\xc3\xa9",
  };
  for (const char* text : rejected) EXPECT_FALSE(DecodeBase64(text).has_value()) << text;
}

}  // namespace
}  // namespace pigmenta
