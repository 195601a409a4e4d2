#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenTestWorld.h"

namespace pigmenta::testing {
namespace {

// Plays an animation and records the frame each awaited step ended in.
class Animator : public Component {
  PG_COMPONENT(Animator)
 public:
  Routine GrowThenSlide() {
    co_await TweenScale(this, 2.0f, 0.3f);
    resumed.push_back(GetWorld().Time().frameCount);
    Sequence slide = CreateSequence(this);
    slide.Append(TweenLocalMoveX(this, 1.0f, 0.2f)).AppendInterval(0.1f);
    co_await slide;
    resumed.push_back(GetWorld().Time().frameCount);
  }
  Routine WaitFor(Tween tween) {
    co_await tween.WaitForCompletion();
    resumed.push_back(GetWorld().Time().frameCount);
  }
  std::vector<int64_t> resumed;
};

using TweenRoutines = TweenTestWorld;

TEST_F(TweenRoutines, ARoutineResumesInTheFrameAfterItsTweenEnds) {
  auto* animator = object->AddComponent<Animator>();
  animator->StartRoutine(animator->GrowThenSlide());
  Step(3);  // the scale ends in frame 3's tween update
  EXPECT_TRUE(animator->resumed.empty());
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(2.0f));
  Step(1);
  ASSERT_EQ(animator->resumed.size(), 1u);
  EXPECT_EQ(animator->resumed[0], 4);
  Step(4);  // the sequence, made in frame 4, moves in frames 5 to 7
  ASSERT_EQ(animator->resumed.size(), 2u);
  EXPECT_EQ(animator->resumed[1], 8);
  EXPECT_EQ(object->GetTransform().LocalPosition().x, 1.0f);
}

TEST_F(TweenRoutines, AKilledOrEmptyTweenLetsItsRoutineGoOn) {
  auto* animator = object->AddComponent<Animator>();
  Tween endless = TweenLocalMoveY(object, 1.0f, 0.5f).SetLoops(-1);
  animator->StartRoutine(animator->WaitFor(endless));
  animator->StartRoutine(animator->WaitFor(Tween()));
  Step(5);
  EXPECT_EQ(animator->resumed.size(), 1u);  // only the empty handle's
  endless.Kill();
  Step(1);
  EXPECT_EQ(animator->resumed.size(), 2u);
}

}  // namespace
}  // namespace pigmenta::testing
