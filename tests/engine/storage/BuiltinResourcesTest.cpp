/*
 * Compares what BuiltinResources::Find returns with the same bytes rebuilt here in code, so a
 * fixture and its expected content have to change together. Names must match exactly, and the list
 * of names must be sorted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/storage/BuiltinResources.h"

// The fixtures are embedded into this program by tests/CMakeLists.txt.

namespace pigmenta {
namespace {

// The line is 64 bytes, with ü taking two in UTF-8, so 16384 copies give exactly 1,048,576.
std::string Megabyte() {
  const std::string line = "Line \"q\" \\ ? \tü 0123456789 abcdefghijklmnopqrstuvwxyzABCDEFGHI\n";
  std::string text;
  for (int i = 0; i < 16384; ++i) text += line;
  return text;
}

TEST(BuiltinResources, KeepsExactBytes) {
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Greeting.utf8",
       "{\"title\": \"Пигмента — ünïcödé ✓\", \"emoji\": \"🎨\", \"quote\": \"\\\"q\\\"\", "
       "\"tab\":\t1}\n"},
      {"Empty", ""},
      {"AllBytes", allBytes},
      {"Megabyte", Megabyte()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = BuiltinResources::Find(c.name);
    // This holds for "Empty" too: a resource of size 0 is found, unlike an unknown name.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), c.bytes.size());
    EXPECT_TRUE(*found == c.bytes);
    // Texts can be handed to C APIs as they are.
    EXPECT_EQ(found->data()[found->size()], '\0');
  }
}

TEST(BuiltinResources, FindsOnlyExactNames) {
  for (const char* name :
       {"Nope", "greeting.utf8", "Greeting.utf8.txt", "Greeting", "", "Empty "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(BuiltinResources::Find(name).has_value());
  }
}

TEST(BuiltinResources, NamesAreSortedAndComplete) {
  const auto names = BuiltinResources::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Only presence is checked, so embedding further resources does not break this test.
  for (const char* name : {"AllBytes", "Empty", "Greeting.utf8", "Megabyte"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

}  // namespace
}  // namespace pigmenta
