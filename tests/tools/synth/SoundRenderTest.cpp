// Every variant of every sound, as it is written into the bundle: at its kind's loudness,
// unclipped, silent at its ends (one-shots) or seamless (loops), and byte for byte the same on
// every render.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "synth/Finish.h"
#include "synth/Loudness.h"
#include "synth/Recipes.h"
#include "synth/Wav.h"
#include "tools/synth/LoopChecks.h"

namespace pigmenta::synth {
namespace {

struct SoundCase {
  std::string Type;
  int Variant;
  bool Loop;
};

std::vector<SoundCase> AllSounds() {
  std::vector<SoundCase> cases;
  for (const Recipe& recipe : AllRecipes()) {
    for (int v = 1; v <= recipe.Variants; ++v) cases.push_back({std::string(recipe.Type), v, recipe.Loop});
  }
  return cases;
}

// Without it a failing case would print its parameter as raw bytes.
void PrintTo(const SoundCase& sound, std::ostream* out) {
  *out << sound.Type << " variant " << sound.Variant << (sound.Loop ? " (loop)" : "");
}

class SoundRender : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundRender, IsAsLoudAsItsKindAndUnclipped) {
  const Signal s = RenderSound(GetParam().Type, GetParam().Variant);
  ASSERT_GT(s.Size(), 0u);
  const Recipe* recipe = FindRecipe(GetParam().Type);
  ASSERT_NE(recipe, nullptr);
  EXPECT_NEAR(LoudnessDb(s), TargetLoudnessDb(recipe->Kind), 0.25f);
  EXPECT_LE(s.Peak(), kFinishedPeak + 1e-4f);
  for (float x : s.Samples) ASSERT_TRUE(std::isfinite(x));
}

TEST_P(SoundRender, IsShortEnoughForAnEffect) {
  const Signal s = RenderSound(GetParam().Type, GetParam().Variant);
  EXPECT_GE(s.Seconds(), 0.05);
  EXPECT_LE(s.Seconds(), 3.0);
}

TEST_P(SoundRender, NeverClicksAtItsEdges) {
  const Signal s = RenderSound(GetParam().Type, GetParam().Variant);
  ASSERT_GT(s.Size(), 2u);
  if (GetParam().Loop) {
    // Played round and round, the end runs into the start like any other pair of samples.
    EXPECT_LE(std::fabs(s[0] - s[s.Size() - 1]), loopcheck::LargestStep(s));
    const std::size_t window = SamplesFor(0.05);
    EXPECT_LE(loopcheck::SeamLevelJump(s, window), loopcheck::LargestLevelJump(s, window)) << "level jumps at the seam";
  } else {
    EXPECT_LT(std::fabs(s[0]), 1e-3f);
    EXPECT_LT(std::fabs(s[s.Size() - 1]), 1e-3f);
  }
}

TEST_P(SoundRender, GivesTheSameBytesEveryTime) {
  const auto first = EncodeWav(RenderSound(GetParam().Type, GetParam().Variant));
  const auto second = EncodeWav(RenderSound(GetParam().Type, GetParam().Variant));
  EXPECT_EQ(first, second);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, SoundRender, ::testing::ValuesIn(AllSounds()),
                         [](const ::testing::TestParamInfo<SoundCase>& param) {
                           return param.param.Type + "_" + std::to_string(param.param.Variant);
                         });

TEST(SoundVariants, DifferFromEachOther) {
  for (const Recipe& recipe : AllRecipes()) {
    for (int a = 1; a <= recipe.Variants; ++a) {
      for (int b = a + 1; b <= recipe.Variants; ++b) {
        EXPECT_NE(EncodeWav(RenderSound(recipe.Type, a)), EncodeWav(RenderSound(recipe.Type, b)))
            << recipe.Type << " variants " << a << " and " << b;
      }
    }
  }
}

}  // namespace
}  // namespace pigmenta::synth
