/*
 * Checks the easing curves in two ways: against values worked out by hand at chosen points, and by
 * properties that whole groups of curves share, such as exact ends, matching halves and joins
 * without steps. Loops over one list of curves apply the shared rules, and each failure message
 * names the curve. The last test covers the names and the default curve.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pigmenta {
namespace {

// The list is kept by hand and nothing here ties it to the enum. A new curve must be added, or the
// tests of ends and names pass it by.
constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,       Ease::OutSine,   Ease::InOutSine,
                              Ease::InBack,    Ease::OutBack,    Ease::InOutBack,    Ease::InElastic, Ease::OutElastic,
                              Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,   Ease::InOutBounce};

// One worked sample. Out-quad at t = 0.25, for example, is 1 - 0.75 * 0.75 = 0.4375. The expected
// value may lie outside 0..1, as back and elastic curves do.
struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

// Values worked out from the standard formulas by hand, not by the code under test.
constexpr EasePoint kPoints[] = {
    {Ease::Linear, 0.25f, 0.25f},        {Ease::Linear, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},          {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.5f, 0.5f},         {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InElastic, 0.9f, -0.25f},
    {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutElastic, 0.1f, 1.25f},
    {Ease::OutBounce, 0.25f, 0.47265625f}, {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InBounce, 0.75f, 1.0f - 0.47265625f},
};

TEST(Ease, MatchesTheStandardCurvesAtKnownPoints) {
  for (const EasePoint& point : kPoints) {
    EXPECT_NEAR(EaseValue(point.ease, point.t), point.expected, 1e-5f)
        << EaseName(point.ease) << " at " << point.t;
  }
}

TEST(Ease, EveryCurveStartsAndEndsExactly) {
  for (Ease ease : kAllEases) {
    // Compared exactly, without a tolerance, so that a finished curve leaves no rounding remainder
    // behind.
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << EaseName(ease);
    // Just inside the ends the curves are continuous with the pinned values.
    EXPECT_NEAR(EaseValue(ease, 1e-4f), 0.0f, 0.01f) << EaseName(ease);
    EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-4f), 1.0f, 0.01f) << EaseName(ease);
    // Outside 0..1 the value is held at the nearer end.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << EaseName(ease);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << EaseName(ease);
    // NaN fails every ordered comparison, so a range check can let it through; it must read as the
    // start.
    EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << EaseName(ease);
  }
}

TEST(Ease, BackCurvesOvershootByTenPercent) {
  // The standard 1.70158 gives a 10 % overshoot, reached at t = 1 - 2c / (3(c + 1)).
  float peak = 0.0f;
  float peakAt = 0.0f;
  float dip = 0.0f;
  // Samples the curve at steps of 0.0001 and keeps the highest point and its place. The curve is
  // almost flat around its peak, so the place is known less exactly than the height and gets the
  // wider tolerance.
  for (int i = 0; i <= 10000; ++i) {
    const float t = static_cast<float>(i) / 10000.0f;
    if (EaseValue(Ease::OutBack, t) > peak) {
      peak = EaseValue(Ease::OutBack, t);
      peakAt = t;
    }
    // In-back mirrors out-back, so its dip below 0 is as deep as the other's rise above 1.
    dip = std::min(dip, EaseValue(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.1f, 1e-4f);
  EXPECT_NEAR(peakAt, 0.5806f, 1e-3f);
  EXPECT_NEAR(dip, -0.1f, 1e-4f);
}

TEST(Ease, BounceSegmentsJoinWithoutJumps) {
  // The bounce is four parabolas; a wrong constant shows as a step where two meet.
  for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
    // The slope just before the first join is 2 * 7.5625 / 2.75 = 5.5, so 1e-4 to the side moves
    // the value by about 0.00055. The tolerance allows for that but not for a real step.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, edge - 1e-4f), EaseValue(Ease::OutBounce, edge + 1e-4f), 2e-3f) << edge;
  }
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-4f);  // the first landing
}

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack, Ease::InOutElastic,
                    Ease::InOutBounce}) {
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
  // This also shows that the names are distinct: if two curves shared one, at least one of them
  // would parse back as the other.
  for (Ease ease : kAllEases) EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  EXPECT_FALSE(ParseEase("outback").has_value());
  EXPECT_FALSE(ParseEase("").has_value());
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace pigmenta
