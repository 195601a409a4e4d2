/*
 * Checks RGB to HSV conversion against a table of known colours, then feeds each result back
 * through the inverse to confirm the same red, green and blue return. Hue is a fraction of a full
 * turn.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

namespace pigmenta {
namespace {

TEST(Color, ToHsvReadsEachSectorAndRoundTripsThroughFromHsv) {
  struct Case {
    Color in;
    Hsv expected;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, {0.0f, 1.0f, 1.0f}},
      {{1, 1, 0, 1}, {1.0f / 6.0f, 1.0f, 1.0f}},
      {{0, 0.5f, 0, 1}, {1.0f / 3.0f, 1.0f, 0.5f}},
      {{0, 0, 1, 1}, {2.0f / 3.0f, 1.0f, 1.0f}},
      {{1, 0, 0.5f, 1}, {11.0f / 12.0f, 1.0f, 1.0f}},  // red above blue wraps below a full turn
      {{0.4f, 0.4f, 0.4f, 0.2f}, {0.0f, 0.0f, 0.4f}},  // grey: no hue, alpha ignored
      {{0, 0, 0, 1}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.ToHex());
    // For {1, 0, 0.5} the hue is (0 - 0.5) / 6 = -1/12, which wraps to 11/12.
    const Hsv hsv = ToHsv(c.in);
    EXPECT_NEAR(hsv.h, c.expected.h, 1e-5f);
    EXPECT_NEAR(hsv.s, c.expected.s, 1e-5f);
    EXPECT_NEAR(hsv.v, c.expected.v, 1e-5f);
    const Color back = FromHsv(hsv.h, hsv.s, hsv.v);
    EXPECT_NEAR(back.r, c.in.r, 1e-5f);
    EXPECT_NEAR(back.g, c.in.g, 1e-5f);
    EXPECT_NEAR(back.b, c.in.b, 1e-5f);
    // HSV carries no alpha, so even the grey with alpha 0.2 comes back opaque.
    EXPECT_EQ(back.a, 1.0f);
  }
}

}  // namespace
}  // namespace pigmenta
