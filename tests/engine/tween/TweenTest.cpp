/*
 * Exercises the life of a single tween from creation to end: easing, delay, callbacks, killing,
 * replacement, relative and reversed values, pausing and bad calls. The tests start a tween on the
 * fixture's object or on a small component, run frames of 0.1 s through the fixture, and then read
 * the transform or the component's field back. Time passes only through those frames, so the
 * expected numbers follow from counting steps. Exact comparisons mark values the tween must hit
 * precisely, such as its end, while near comparisons are for interpolated ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenTestWorld.h"

namespace pigmenta::testing {
namespace {

using TweenBasics = TweenTestWorld;

Transform& T(GameObject* object) { return object->GetTransform(); }

TEST_F(TweenBasics, DefaultEaseIsOutQuadAndTheEndIsExact) {
  T(object).SetLocalScale(Vec3(1.0f));
  TweenScale(object, Vec3(3.0f), 1.0f);
  Step(5);  // half way: out-quad has covered 0.75
  // Out-quad at half time gives 1 - (1 - 0.5)² = 0.75, so the scale is 1 + (3 - 1) * 0.75 = 2.5. A
  // linear default would give 2.
  EXPECT_NEAR(T(object).LocalScale().x, 2.5f, 1e-5f);
  Step(5);
  // Compared exactly: the last step has to land on the end value itself, without rounding left
  // over from interpolation.
  EXPECT_EQ(T(object).LocalScale(), Vec3(3.0f));
}

TEST_F(TweenBasics, TimeCountsFromCreationAndCompletionFiresOnce) {
  int completions = 0;
  Tween tween = TweenMoveX(object, 4.0f, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  // Three frames are 0.3 s of 0.4 s, so a linear move to 4 stands at 4 * 0.75 = 3 and is still
  // running.
  Step(3, 0.1);
  EXPECT_NEAR(T(object).Position().x, 3.0f, 1e-5f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tween.IsActive());
  Step(1, 0.1);
  EXPECT_EQ(T(object).Position().x, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // Frames after the end must not fire the callback again.
  Step(3);
  EXPECT_EQ(completions, 1);
}

// A tween started during a frame has had no time yet in that frame.
class StartsTweenInUpdate : public Component {
  PG_COMPONENT(StartsTweenInUpdate)
 public:
  void Update() override {
    // Update runs in each frame, so without the flag a new tween would keep replacing the one
    // under way and the move would never finish.
    if (!started_) TweenLocalMoveY(this, 1.0f, 0.2f).SetEase(Ease::Linear);
    started_ = true;
  }

 private:
  bool started_ = false;
};

// The 0.2 s tween is made inside frame 1 and gets nothing from it. Frame 2 brings it to half,
// frame 3 to the end; if the creating frame counted, y would already be 0.5 after the first step.
TEST_F(TweenBasics, ATweenMadeDuringAFrameFirstMovesInTheNext) {
  object->AddComponent<StartsTweenInUpdate>();
  Step(1);
  EXPECT_EQ(T(object).LocalPosition().y, 0.0f);
  Step(1);
  EXPECT_NEAR(T(object).LocalPosition().y, 0.5f, 1e-5f);
  Step(1);
  EXPECT_EQ(T(object).LocalPosition().y, 1.0f);
}

TEST_F(TweenBasics, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  // The delay ends in frame 3, where x = 2 is read as the start. Frame 4 is half way, 2 + (10 - 2)
  // * 0.5 = 6, and frame 5 reaches 10. Had the start been read at creation, frame 4 would show 5.
  TweenLocalMoveX(object, 10.0f, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
  Step(2);
  T(object).SetLocalPosition({2.0f, 0.0f, 0.0f});  // moved by someone else during the delay
  Step(1);
  EXPECT_EQ(T(object).LocalPosition().x, 2.0f);
  Step(1);
  EXPECT_NEAR(T(object).LocalPosition().x, 6.0f, 1e-5f);
  Step(1);
  EXPECT_EQ(T(object).LocalPosition().x, 10.0f);
}

TEST_F(TweenBasics, UpdateCallbackRunsOnEveryStepThatWrites) {
  std::vector<float> seen;
  TweenLocalMoveX(object, 1.0f, 0.3f).SetEase(Ease::Linear).SetDelay(0.1f).OnUpdate([&] {
    seen.push_back(T(object).LocalPosition().x);
  });
  // The delay takes one frame and the move three, so the tween is over after frame 4. The two
  // frames left over must add no further calls.
  Step(6);
  ASSERT_EQ(seen.size(), 4u);  // the start value as the delay ends, then three steps
  EXPECT_EQ(seen[0], 0.0f);
  EXPECT_NEAR(seen[1], 1.0f / 3.0f, 1e-5f);
  EXPECT_EQ(seen[3], 1.0f);
}

TEST_F(TweenBasics, KillStopsWithoutCompletingUnlessAsked) {
  int completions = 0;
  Tween plain = TweenLocalMoveX(object, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Step(2);
  // The position is remembered rather than calculated, because the test is about the tween leaving
  // it alone after the kill, wherever it had got to.
  const float where = T(object).LocalPosition().x;
  plain.Kill();
  Step(3);
  EXPECT_EQ(T(object).LocalPosition().x, where);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(plain.IsActive());

  Tween completed = TweenLocalMoveY(object, 5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
  // Killed with completion while still in its 2 s delay and before a frame has run: the end value
  // is written and the callback fires inside the call itself.
  completed.Kill(true);
  EXPECT_EQ(T(object).LocalPosition().y, 5.0f);
  EXPECT_EQ(completions, 1);
  completed.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenBasics, KillTweensEndsOnlyTheTargetsTweens) {
  GameObject* other = world.CreateObject("Other");
  int completions = 0;
  TweenLocalMoveX(object, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  TweenScale(object, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Tween untouched = TweenScale(other, 2.0f, 1.0f);
  Step(1);
  EXPECT_TRUE(IsTweening(object));
  // The return value counts the tweens ended, here the move and the scale. The one on the other
  // object is neither counted nor stopped.
  EXPECT_EQ(KillTweens(object), 2);
  EXPECT_FALSE(IsTweening(object));
  EXPECT_TRUE(untouched.IsActive());
  EXPECT_EQ(completions, 0);

  // No frame runs between creation and kill, so a tween that has not moved yet must also be found
  // and completed.
  TweenScale(object, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(KillTweens(T(object), true), 1);  // the transform stands for its object
  EXPECT_EQ(T(object).LocalScale(), Vec3(4.0f));
  EXPECT_EQ(completions, 1);
}

// A component's own value, tweened through a getter and a setter.
class Gauge : public Component {
  PG_COMPONENT(Gauge)
 public:
  float value = 0.0f;
  Color tint = Color::White();
};

// Replacement depends on target and property together. World and local x count as the same
// property, a whole move overlaps its single axes and a colour overlaps its alpha, whereas x and y
// are independent. Tweens without a property, or with the same name on different targets, run side
// by side.
TEST_F(TweenBasics, ANewTweenOnTheSameTargetAndPropertyReplacesTheRunningOne) {
  auto* gauge = object->AddComponent<Gauge>();
  const TweenProperty kValue = TweenProperty::Named("Value");
  auto get = [gauge] { return gauge->value; };
  auto set = [gauge](float v) { gauge->value = v; };
  auto getTint = [gauge] { return gauge->tint; };
  auto setTint = [gauge](Color c) { gauge->tint = c; };
  struct Case {
    const char* name;
    // Held as functions so that the tweens are made inside the loop, the second one two frames
    // after the first. Building them in the table would start them all at once and let them
    // replace each other.
    std::function<Tween()> first;
    std::function<Tween()> second;
    bool replaced;
  };
  const Case cases[] = {
      {"scale by scale", [&] { return TweenScale(object, 2.0f, 1.0f); }, [&] { return TweenScale(object, 3.0f, 1.0f); },
       true},
      {"world x by local x", [&] { return TweenMoveX(object, 2.0f, 1.0f); },
       [&] { return TweenLocalMoveX(object, 3.0f, 1.0f); }, true},
      {"x by y", [&] { return TweenMoveX(object, 2.0f, 1.0f); }, [&] { return TweenMoveY(object, 3.0f, 1.0f); }, false},
      {"x by whole move", [&] { return TweenMoveX(object, 2.0f, 1.0f); },
       [&] { return TweenMove(object, Vec3(1.0f), 1.0f); }, true},
      {"scale by punch", [&] { return TweenScale(object, 2.0f, 1.0f); },
       [&] { return TweenPunchScale(object, Vec3(0.2f), 1.0f); }, true},
      {"rotation by z turn", [&] { return TweenRotate(object, Vec3(0, 0, 90), 1.0f); },
       [&] { return TweenRotateZ(object, 45.0f, 1.0f); }, true},
      {"named by same name", [&] { return TweenFloat(gauge, get, set, 1.0f, 1.0f, kValue); },
       [&] { return TweenFloat(gauge, get, set, 2.0f, 1.0f, kValue); }, true},
      {"named on another target", [&] { return TweenFloat(gauge, get, set, 1.0f, 1.0f, kValue); },
       [&] { return TweenFloat(object, get, set, 2.0f, 1.0f, kValue); }, false},
      {"fade by colour", [&] { return TweenAlpha(gauge, getTint, setTint, 0.0f, 1.0f, TweenProperties::Alpha); },
       [&] { return TweenColor(gauge, getTint, setTint, Color::Black(), 1.0f, TweenProperties::Color); }, true},
      {"no property", [&] { return TweenFloat(gauge, get, set, 1.0f, 1.0f); },
       [&] { return TweenFloat(gauge, get, set, 2.0f, 1.0f); }, false},
  };
  for (const Case& c : cases) {
    int firstCompletions = 0;
    Tween first = c.first().OnComplete([&] { ++firstCompletions; });
    Step(2);
    Tween second = c.second();
    Step(1);
    EXPECT_EQ(first.IsActive(), !c.replaced) << c.name;
    EXPECT_TRUE(second.IsActive()) << c.name;
    // The cases use either the object or the gauge as target, so both are cleared; a survivor
    // would run on into the next case.
    KillTweens(object);
    KillTweens(gauge);
    // Checked after the cleanup, so it covers both ways the first tween can end here: neither
    // being replaced nor a plain kill may report completion.
    EXPECT_EQ(firstCompletions, 0) << c.name;
  }
}

TEST_F(TweenBasics, TheNewerOfTwoTweensMadeInOneFrameWins) {
  Tween older = TweenScale(object, 2.0f, 0.5f);
  Tween newer = TweenScale(object, 0.0f, 0.5f);
  Step(1);
  EXPECT_FALSE(older.IsActive());
  EXPECT_TRUE(newer.IsActive());
  // One frame plus these four make up the 0.5 s, so the newer tween has reached its end of 0.
  Step(4);
  EXPECT_EQ(T(object).LocalScale(), Vec3(0.0f));
}

TEST_F(TweenBasics, RelativeEndsAreOffsetsFromTheStart) {
  T(object).SetLocalPosition({1.0f, 0.0f, 0.0f});
  // The end is the start plus the given value, 1 + 2 = 3, rather than 2.
  TweenLocalMoveX(object, 2.0f, 0.2f).SetRelative();
  Step(2);
  EXPECT_EQ(T(object).LocalPosition().x, 3.0f);
}

TEST_F(TweenBasics, FromWritesTheGivenValueAtOnceAndEndsAtTheCurrentOne) {
  T(object).SetLocalScale(Vec3(2.0f));
  TweenScale(object, 0.0f, 0.2f).From();
  EXPECT_EQ(T(object).LocalScale(), Vec3(0.0f));
  Step(2);
  EXPECT_EQ(T(object).LocalScale(), Vec3(2.0f));

  T(object).SetLocalPosition({5.0f, 0.0f, 0.0f});
  // The offset gives the starting point, 5 + (-5) = 0, and the move leads back to 5. SetRelative
  // comes before From so that -5 already counts as an offset when From writes it.
  TweenLocalMoveX(object, -5.0f, 0.2f).SetRelative().From();
  EXPECT_EQ(T(object).LocalPosition().x, 0.0f);
  Step(2);
  EXPECT_EQ(T(object).LocalPosition().x, 5.0f);
}

TEST_F(TweenBasics, GameTimeStandsStillWhileTheAppIsPaused) {
  TweenLocalMoveX(object, 1.0f, 0.2f).SetEase(Ease::Linear);
  Step(1);
  world.SetPaused(true);
  // Five paused frames last longer than the whole tween, so any time leaking through would carry x
  // past the half-way mark.
  Step(5);
  EXPECT_NEAR(T(object).LocalPosition().x, 0.5f, 1e-5f);
  world.SetPaused(false);
  Step(1);
  EXPECT_EQ(T(object).LocalPosition().x, 1.0f);
}

TEST_F(TweenBasics, BadCallsLogAndGiveAnEmptyHandle) {
  LogCapture log;
  // The cast gives the null pointer a type, so that the call resolves to a GameObject target.
  Tween none = TweenScale(static_cast<GameObject*>(nullptr), 1.0f, 1.0f);
  EXPECT_FALSE(none.IsActive());
  none.SetDelay(1.0f).Kill(true);  // harmless
  EXPECT_TRUE(log.Contains("A scale tween needs a target"));

  // A negative length is logged, yet the object still has the end value after the next frame and
  // the tween is over.
  Tween negative = TweenScale(object, 2.0f, -1.0f);
  EXPECT_TRUE(log.Contains("a tween cannot last -1 s"));
  Step(1);
  EXPECT_EQ(T(object).LocalScale(), Vec3(2.0f));
  EXPECT_FALSE(negative.IsActive());

  // A second World without a TweenSystem, as the fixture's own always has one.
  World bare;
  GameObject* orphan = bare.CreateObject("Orphan");
  EXPECT_FALSE(TweenScale(orphan, 2.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains("Tweens need a TweenSystem in the World"));
}

}  // namespace
}  // namespace pigmenta::testing
