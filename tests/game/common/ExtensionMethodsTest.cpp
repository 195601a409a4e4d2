// The small utilities the whole game shares.

#include "common/ExtensionMethods.h"

#include <gtest/gtest.h>

namespace pigmenta {
namespace {

TEST(ExtensionMethods, ComplimentaryTurnsTheHueHalfWayAndCanOverrideTheValue) {
  struct Case {
    Color in;
    float overrideValue;
    Color expected;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 0.0f, {0, 1, 1, 1}},              // red to cyan
      {{0, 1, 0, 0.3f}, 0.0f, {1, 0, 1, 1}},           // alpha becomes 1
      {{0, 0, 1, 1}, -2.0f, {1, 1, 0, 1}},             // a negative override is no override
      {{1, 0, 0, 1}, 0.5f, {0, 0.5f, 0.5f, 1}},        // value replaced
      {{0.4f, 0.4f, 0.4f, 1}, 0.0f, {0.4f, 0.4f, 0.4f, 1}},  // a grey has no hue to turn
      {{1, 0.5f, 0, 1}, 0.0f, {0, 0.5f, 1, 1}},        // orange to azure
      {{0, 0, 0, 1}, 0.8f, {0.8f, 0.8f, 0.8f, 1}},     // black lit to grey
  };
  for (const Case& c : cases) {
    const Color out = ExtensionMethods::Complimentary(c.in, c.overrideValue);
    SCOPED_TRACE(c.in.ToHex());
    EXPECT_NEAR(out.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(out.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(out.b, c.expected.b, 1e-5f);
    EXPECT_EQ(out.a, 1.0f);
  }
}

TEST(ExtensionMethods, FromHsvCoversTheWheelAndWrapsTheHue) {
  struct Case {
    float h, s, v;
    Color expected;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 1.0f, {1, 0, 0, 1}},        {1.0f / 3.0f, 1.0f, 1.0f, {0, 1, 0, 1}},
      {2.0f / 3.0f, 1.0f, 1.0f, {0, 0, 1, 1}}, {1.25f, 1.0f, 1.0f, {0.5f, 1, 0, 1}},  // a quarter past a full turn
      {0.5f, 0.0f, 0.6f, {0.6f, 0.6f, 0.6f, 1}},  // no saturation: grey
      {0.999999f, 1.0f, 1.0f, {1, 0, 0, 1}},     // the last sector ends on red
  };
  for (const Case& c : cases) {
    const Color out = ExtensionMethods::FromHsv(c.h, c.s, c.v);
    SCOPED_TRACE(c.h);
    EXPECT_NEAR(out.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(out.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(out.b, c.expected.b, 1e-4f);
    EXPECT_EQ(out.a, 1.0f);
  }
}

TEST(ExtensionMethods, RotateTurnsCounterClockwise) {
  struct Case {
    Vec2 in;
    float degrees;
    Vec2 expected;
  };
  const Case cases[] = {
      {{1, 0}, 90.0f, {0, 1}}, {{0, 1}, 90.0f, {-1, 0}}, {{1, 0}, -90.0f, {0, -1}},
      {{2, 0}, 180.0f, {-2, 0}}, {{3, 4}, 0.0f, {3, 4}},  {{1, 1}, 45.0f, {0, 1.4142136f}},
  };
  for (const Case& c : cases) {
    const Vec2 out = ExtensionMethods::Rotate(c.in, c.degrees);
    EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.degrees;
  }
}

}  // namespace
}  // namespace pigmenta
