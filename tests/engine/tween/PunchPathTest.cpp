/*
 * Checks how a punch becomes keyframes: how many there are, how strong each one is, when it is
 * reached, and what offset results between them. The swings change sides and weaken until the last
 * keyframe, which is zero, so the punched value returns to where it began.
 */
#include "engine/tween/PunchPath.h"

#include <gtest/gtest.h>

namespace pigmenta {
namespace {

TEST(PunchPath, KeyframeCountIsVibratoTimesDurationAtLeastTwo) {
  struct Case {
    int vibrato;
    float duration;
    int keyframes;
  };
  // Zero or negative products are raised to 2, and a huge one stops at the maximum.
  const Case cases[] = {
      {10, 0.5f, 5}, {10, 1.0f, 10}, {4, 1.0f, 4}, {3, 0.5f, 2},  // 1.5 rounds down to 1, then 2
      {1, 1.5f, 2},  {0, 1.0f, 2},   {-5, 1.0f, 2}, {10, 0.0f, 2}, {100000, 100.0f, PunchPath::kMaxKeyframes},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PunchPath(Vec3(1.0f), c.duration, c.vibrato, 1.0f).KeyframeCount(), c.keyframes)
        << c.vibrato << " x " << c.duration;
  }
}

TEST(PunchPath, StrengthFallsByAKthEachStepAndEndsAtZero) {
  const Vec3 p(1.0f, 2.0f, 0.0f);
  const PunchPath path(p, 1.0f, 4, 0.5f);  // k = 4
  ASSERT_EQ(path.KeyframeCount(), 4);
  EXPECT_EQ(path.Keyframe(0), p);
  // The second of four steps has 3/4 of the strength, and elasticity 0.5 halves that again.
  // Positive swings, such as the next one, are not scaled.
  EXPECT_EQ(path.Keyframe(1), -p * (0.75f * 0.5f));  // negative swings scaled by elasticity
  EXPECT_EQ(path.Keyframe(2), p * 0.5f);
  EXPECT_EQ(path.Keyframe(3), Vec3(0.0f));
}

TEST(PunchPath, SegmentsGrowInProportionOneToK) {
  const PunchPath path(Vec3(1.0f), 1.0f, 4, 1.0f);  // lengths 1, 2, 3, 4 of 10
  // Running sums of the lengths: 1, 3, 6 and 10 tenths.
  const float expected[] = {0.1f, 0.3f, 0.6f, 1.0f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(path.KeyframeTime(i), expected[i], 1e-6f) << i;
  EXPECT_EQ(path.KeyframeTime(3), 1.0f);
}

TEST(PunchPath, OffsetPassesThroughEachKeyframeAndEndsExactlyAtZero) {
  const PunchPath path(Vec3(0.2f, 0.2f, 0.0f), 1.0f, 4, 1.0f);
  // The path starts at rest; keyframe 0, the full punch, is only reached at the end of the first
  // segment.
  EXPECT_EQ(path.Offset(0.0f, Ease::OutQuad), Vec3(0.0f));
  for (int i = 0; i < path.KeyframeCount(); ++i) {
    const Vec3 at = path.Offset(path.KeyframeTime(i), Ease::OutQuad);
    EXPECT_NEAR(at.x, path.Keyframe(i).x, 1e-6f) << i;
  }
  EXPECT_EQ(path.Offset(1.0f, Ease::OutQuad), Vec3(0.0f));
  EXPECT_EQ(path.Offset(2.0f, Ease::OutQuad), Vec3(0.0f));
  // Halfway through the first segment, eased out-quad: 0.75 of the way to +p.
  EXPECT_NEAR(path.Offset(0.05f, Ease::OutQuad).x, 0.15f, 1e-6f);
  // 0.05 is half of the first segment, which ends at 0.1: linear gives 0.5 * 0.2 = 0.1, where
  // out-quad gave 0.75 * 0.2 = 0.15.
  EXPECT_NEAR(path.Offset(0.05f, Ease::Linear).x, 0.1f, 1e-6f);
}

TEST(PunchPath, ElasticityIsClampedToZeroOne) {
  const Vec3 p(1.0f, 0.0f, 0.0f);
  // Keyframe 1 is the first negative swing, so it is the first to show elasticity.
  EXPECT_EQ(PunchPath(p, 1.0f, 3, 2.0f).Keyframe(1), PunchPath(p, 1.0f, 3, 1.0f).Keyframe(1));
  EXPECT_EQ(PunchPath(p, 1.0f, 3, -1.0f).Keyframe(1), Vec3(0.0f));
}

}  // namespace
}  // namespace pigmenta
