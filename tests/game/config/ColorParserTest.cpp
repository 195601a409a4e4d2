/*
 * Checks that ColorParser::Parse reads six or eight hex digits, in either letter case and with or
 * without a hash, and answers white with an error line for text it cannot read.
 */
#include <gtest/gtest.h>

#include "config/ColorParser.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

TEST(ColorParser, HexFormsWithAndWithoutHash) {
  struct Case {
    const char* text;
    Color expected;
  };
  const Case cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"FF0000", {1, 0, 0, 1}},
      {"#00ff0080", {0, 1, 0, 128.0f / 255.0f}},
      {"0000FFFF", {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ColorParser::Parse(c.text), c.expected);
  }
}

TEST(ColorParser, EmptyAndBadStringsGiveWhiteWithALine) {
  LogCapture capture;
  EXPECT_EQ(ColorParser::Parse(""), Color::White());
  EXPECT_TRUE(capture.Contains("[ERROR] Null String!"));
  for (const char* bad : {"#12345", "red", "#GG0000", "#1234567"}) {
    EXPECT_EQ(ColorParser::Parse(bad), Color::White()) << bad;
  }
  // One line for each of the four bad strings; the empty string has its own wording.
  EXPECT_EQ(capture.Count("is not a colour"), 4);
}

}  // namespace
}  // namespace pigmenta
