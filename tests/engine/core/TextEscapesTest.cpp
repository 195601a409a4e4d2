/*
 * Checks the decoding of backslash sequences in text: known ones become characters, while unknown
 * or incomplete ones stay as written and log a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TextEscapes.h"

namespace pigmenta {
namespace {

TEST(UnescapeText, TurnsSequencesIntoTheirCharacters) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text, ünïcode kept", "plain text, ünïcode kept"},
      {R"(one\ntwo)", "one\ntwo"},
      {R"(\t\r\f\v\a\b\e)", "\t\r\f\v\a\b\x1B"},
      {R"(say \"hi\" \'there\')", "say \"hi\" 'there'"},
      {R"(back\\slash)", "back\\slash"},
      {R"(\\n is not a line break)", "\\n is not a line break"},
      {R"(\.\ \?)", ". ?"},
      {R"(\x41\x7a)", "Az"},
      {R"(\u00fc\u0416)", "üЖ"},
      {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},  // a surrogate pair is one character
      {R"(\uD83D alone)", "\xEF\xBF\xBD alone"},
      {R"(\uDE00)", "\xEF\xBF\xBD"},
  };
  // One capture spans the whole table, so a warning from a single valid sequence fails the test.
  // Lone surrogates become U+FFFD without a warning.
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_EQ(UnescapeText(c.text), c.expected) << c.text;
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST(UnescapeText, UnknownOrCutSequencesStayAsWrittenWithAWarning) {
  const char* kept[] = {R"(\q)", R"(\u12)", R"(\uZZZZ)", R"(\x4)", "trailing\\", R"(\0)"};
  for (const char* text : kept) {
    // A fresh capture for each text keeps the count of one separate from earlier cases.
    LogCapture log;
    EXPECT_EQ(UnescapeText(text), text);
    EXPECT_EQ(log.Count("[Warning] a text holds a backslash"), 1) << text;
  }
  // An unknown sequence does not stop later ones from being decoded.
  EXPECT_EQ(UnescapeText(R"(\q then\n)"), "\\q then\n");
}

}  // namespace
}  // namespace pigmenta
