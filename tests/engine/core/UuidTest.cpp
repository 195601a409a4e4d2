#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Uuid.h"

namespace pigmenta {
namespace {

TEST(Uuid, NewTextIsVersion4InTheLowerCaseGroupedForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string text = NewUuidText();
    ASSERT_TRUE(IsUuidText(text)) << text;
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string_view("89ab").find(text[19]), std::string_view::npos) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 200u);  // 122 random bits: a repeat means the source is not random
}

TEST(Uuid, RecognisesOnlyTheExactForm) {
  EXPECT_TRUE(IsUuidText("0f4c2a9e-1b7d-4c3e-9a55-3d2f1e0b8c7a"));
  const char* rejected[] = {
      "",
      "0F4C2A9E-1B7D-4C3E-9A55-3D2F1E0B8C7A",   // upper case
      "0f4c2a9e1b7d4c3e9a553d2f1e0b8c7a",       // no hyphens
      "0f4c2a9e-1b7d-4c3e-9a55-3d2f1e0b8c7",    // short
      "0f4c2a9e-1b7d-4c3e-9a55-3d2f1e0b8c7ab",  // long
      "0f4c2a9e-1b7d-4c3e-9a553-d2f1e0b8c7a",   // hyphen moved
      "0f4c2a9g-1b7d-4c3e-9a55-3d2f1e0b8c7a",   // not hexadecimal
  };
  for (const char* text : rejected) EXPECT_FALSE(IsUuidText(text)) << text;
}

}  // namespace
}  // namespace pigmenta
