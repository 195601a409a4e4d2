/*
 * Checks how a sequence lays tweens, pauses and callbacks on one timeline and plays them:
 * placement, order of events, loops, nesting, early completion and what may still change after the
 * start. Each test builds a sequence, moves time with Step in frames of 0.1 s, and compares the
 * object's transform or the recorded events with the timeline worked out by hand. The last tests
 * cover how sequences and single tweens replace each other when they drive the same property.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/TweenTestWorld.h"

namespace pigmenta::testing {
namespace {

class SequenceTiming : public TweenTestWorld {
 protected:
  Transform& T() { return object->GetTransform(); }
  Vec3 Local() { return T().LocalPosition(); }
  // Linear easing makes progress proportional to time, so expected values can be read straight off
  // the timeline.
  Tween MoveX(float to, float seconds) { return TweenLocalMoveX(object, to, seconds).SetEase(Ease::Linear); }
  Tween MoveY(float to, float seconds) { return TweenLocalMoveY(object, to, seconds).SetEase(Ease::Linear); }
  // The callback keeps the pointer, not a copy of the text, so pass string literals, which outlive
  // it.
  std::function<void()> Note(const char* event) {
    return [this, event] { events.push_back(event); };
  }
  std::vector<std::string> events;
};

TEST_F(SequenceTiming, AppendFollowsJoinSharesAndInsertPlacesAtATime) {
  Sequence seq = CreateSequence(object);
  // On the timeline x and scale run from 0 to 0.2, y from 0.2 to 0.4 and z from 0.1 to 0.3. The
  // insert ends before y does, so it does not lengthen the sequence.
  seq.Append(MoveX(1.0f, 0.2f))
      .Join(TweenScale(object, 2.0f, 0.2f).SetEase(Ease::Linear))
      .Append(MoveY(1.0f, 0.2f))
      .Insert(0.1f, TweenLocalMoveZ(object, 1.0f, 0.2f).SetEase(Ease::Linear));
  EXPECT_NEAR(seq.Duration(), 0.4, 1e-6);
  const struct {
    float x, y, z, scale;
  } expected[] = {{0.5f, 0, 0, 1.5f}, {1, 0, 0.5f, 2}, {1, 0.5f, 1, 2}, {1, 1, 1, 2}};
  // One row per frame. After the second, at 0.2 s, x and scale are done, z is halfway and y has
  // yet to move.
  for (const auto& e : expected) {
    Step(1);
    EXPECT_NEAR(Local().x, e.x, 1e-5f);
    EXPECT_NEAR(Local().y, e.y, 1e-5f);
    EXPECT_NEAR(Local().z, e.z, 1e-5f);
    EXPECT_NEAR(T().LocalScale().x, e.scale, 1e-5f);
  }
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, CallbacksAndCompletionsFireOnceInTimeOrderWithinOneLongFrame) {
  Sequence seq = CreateSequence(object);
  // x ends at 0.03, y at 0.05, and the pause runs to 0.07. The callbacks are added out of time
  // order on purpose. At 0.03 two events fall together: the tween's own completion comes before
  // the callback appended after it.
  seq.Append(MoveX(1.0f, 0.03f).OnComplete(Note("x done")))
      .InsertCallback(0.01f, Note("at 0.01"))
      .AppendCallback(Note("after x"))
      .Append(MoveY(1.0f, 0.02f).OnComplete(Note("y done")))
      .InsertCallback(0.04f, Note("at 0.04"))
      .AppendInterval(0.02f)
      .AppendCallback(Note("at 0.07"))
      .InsertCallback(0.0f, Note("at 0"))
      .OnComplete(Note("sequence done"));
  Step(1);  // 0.1 s covers all of it
  const std::vector<std::string> expected = {"at 0", "at 0.01", "x done", "after x", "at 0.04",
                                             "y done", "at 0.07", "sequence done"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Local(), Vec3(1.0f, 1.0f, 0.0f));
  // Further frames must not fire anything a second time.
  Step(3);
  EXPECT_EQ(events.size(), expected.size());
}

TEST_F(SequenceTiming, IntervalsAndDelaysShiftWhatFollows) {
  Sequence seq = CreateSequence(object);
  // The delay, the prepended pause and the appended one add up to 0.3 s before x moves; it then
  // runs until 0.5 s. PrependInterval pushes back what is already there.
  seq.AppendInterval(0.1f).Append(MoveX(1.0f, 0.2f)).PrependInterval(0.1f).SetDelay(0.1f);
  Step(3);
  EXPECT_EQ(Local().x, 0.0f);
  Step(1);
  EXPECT_NEAR(Local().x, 0.5f, 1e-5f);
  Step(1);
  EXPECT_EQ(Local().x, 1.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, RestartLoopsRewindEveryChildToItsStart) {
  int passes = 0;
  std::vector<float> atEachStart;
  Sequence seq = CreateSequence(object);
  // The second move starts from 1, where the first one ends, so a pass reads 0.5, 1, 2, 3. For the
  // second pass to read the same, x must be back at 0 before the first child plays again.
  seq.Append(MoveX(1.0f, 0.2f))
      .Append(MoveX(3.0f, 0.2f))
      .AppendCallback([&] { ++passes; })
      .InsertCallback(0.0f, [&] { atEachStart.push_back(Local().x); })
      .SetLoops(2);
  const float expected[] = {0.5f, 1.0f, 2.0f, 3.0f, 0.5f, 1.0f, 2.0f, 3.0f};
  for (float x : expected) {
    Step(1);
    EXPECT_NEAR(Local().x, x, 1e-5f);
  }
  EXPECT_EQ(passes, 2);
  // The second child rewinds first, so the first child's start value is what remains.
  EXPECT_EQ(atEachStart, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, YoyoPlaysBackAndFiresCallbacksOncePerPassAndTurn) {
  int middle = 0;
  int atStart = 0;
  int atEnd = 0;
  Sequence seq = CreateSequence(object);
  // Three passes of 0.2 s: forward, back and forward again, so an odd number of loops ends at the
  // far end.
  seq.Append(MoveX(1.0f, 0.2f))
      .InsertCallback(0.1f, [&] { ++middle; })
      .InsertCallback(0.0f, [&] { ++atStart; })
      .AppendCallback([&] { ++atEnd; })
      .SetLoops(3, LoopType::Yoyo);
  const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
  for (float x : expected) {
    Step(1);
    EXPECT_NEAR(Local().x, x, 1e-5f);
  }
  EXPECT_EQ(middle, 3);   // once in each pass, forward or back
  EXPECT_EQ(atStart, 2);  // as it begins, and at the first turn back at 0
  EXPECT_EQ(atEnd, 2);    // at the turn at the end, and as it ends
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTiming, AnEndlessSequenceLoopsUntilKilled) {
  int passes = 0;
  int completions = 0;
  Sequence seq = CreateSequence(object);
  // A pass lasts 0.05 s, so every frame holds two of them and ten frames make 20. Leftover time
  // must carry into the next pass within the same frame.
  seq.Append(MoveX(1.0f, 0.05f)).AppendCallback([&] { ++passes; }).SetLoops(-1).OnComplete([&] { ++completions; });
  Step(10);
  EXPECT_EQ(passes, 20);
  EXPECT_TRUE(seq.IsActive());
  seq.Kill();
  Step(2);
  EXPECT_EQ(passes, 20);
  // A plain Kill stops without completing, so OnComplete does not run.
  EXPECT_EQ(completions, 0);
}

TEST_F(SequenceTiming, CompletingRunsTheRestInOrderAndEndsEveryChild) {
  Sequence seq = CreateSequence(object);
  seq.Append(MoveX(1.0f, 0.2f).OnComplete(Note("x done")))
      .AppendCallback(Note("between"))
      .Append(MoveY(2.0f, 0.2f).OnComplete(Note("y done")))
      .OnComplete(Note("sequence done"));
  Step(1);
  // After one frame x is only halfway. Kill(true) plays out the rest at once, with the callbacks
  // in timeline order and both moves at their end values.
  seq.Kill(true);
  EXPECT_EQ(events, (std::vector<std::string>{"x done", "between", "y done", "sequence done"}));
  EXPECT_EQ(Local(), Vec3(1.0f, 2.0f, 0.0f));
}

TEST_F(SequenceTiming, ChildrenMayBeSequencesThemselves) {
  Sequence inner = CreateSequence(object);
  inner.Append(MoveX(1.0f, 0.2f)).AppendCallback(Note("inner end"));
  Sequence outer = CreateSequence(object);
  // The inner sequence takes up 0.1 to 0.3 s of the outer one. Both end callbacks fall at 0.3 s,
  // and the inner one runs first.
  outer.AppendInterval(0.1f).Append(inner).AppendCallback(Note("outer end"));
  Step(2);
  EXPECT_NEAR(Local().x, 0.5f, 1e-5f);
  Step(1);
  EXPECT_EQ(Local().x, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"inner end", "outer end"}));
}

TEST_F(SequenceTiming, ASequenceOnlyChangesWhileItIsBeingBuilt) {
  LogCapture log;
  // Made before the first Step, so it is already playing when it is offered to a sequence further
  // down.
  Tween played = MoveY(1.0f, 1.0f);
  Sequence seq = CreateSequence(object);
  seq.Append(MoveX(1.0f, 0.2f));
  Step(1);

  seq.Append(MoveX(5.0f, 0.2f));  // it plays now
  EXPECT_TRUE(log.Contains("a sequence cannot change once it plays"));
  // The refused move adds nothing to the length.
  EXPECT_NEAR(seq.Duration(), 0.2, 1e-6);

  Sequence late = CreateSequence(object);
  late.Append(played);  // already moving on its own
  EXPECT_TRUE(log.Contains("only a tween made this frame, not yet in a sequence, can join one"));
  EXPECT_TRUE(played.IsActive());

  Tween twice = MoveX(2.0f, 0.1f);
  // The second Append is refused because the tween already has its place, so the length is 0.1 and
  // not 0.2.
  late.Append(twice).Append(twice);
  EXPECT_NEAR(late.Duration(), 0.1, 1e-6);

  // An endless child would leave nothing after it a start time, so it counts as a single pass of
  // 0.1 s.
  late.Append(TweenScale(object, 2.0f, 0.1f).SetLoops(-1));
  EXPECT_TRUE(log.Contains("a tween in a sequence cannot loop forever; it plays once"));
  EXPECT_NEAR(late.Duration(), 0.2, 1e-6);

  // By now the tween's place on the timeline is fixed. Changing its delay or killing it alone is
  // refused, and it stays active.
  twice.SetDelay(1.0f);
  EXPECT_TRUE(log.Contains("A tween inside a sequence keeps the delay it had when added"));
  twice.Kill();
  EXPECT_TRUE(log.Contains("A tween inside a sequence ends with its sequence"));
  EXPECT_TRUE(twice.IsActive());
}

TEST_F(SequenceTiming, SequencesAndTweensReplaceEachOtherByAgeOnTheSameProperty) {
  Tween running = TweenScale(object, 5.0f, 1.0f);
  Step(1);
  Sequence seq = CreateSequence(object);
  seq.Append(TweenScale(object, 0.8f, 0.3f)).Append(MoveY(-3.0f, 1.0f)).Append(TweenScale(object, 1.0f, 0.3f));
  Step(1);
  EXPECT_FALSE(running.IsActive());  // the older plain tween gave way
  EXPECT_TRUE(seq.IsActive());       // its own children do not replace each other

  // Only the scale is contested, yet the sequence goes as a whole, including the move it has not
  // reached yet.
  Tween press = TweenScale(object, 0.95f, 0.2f);
  Step(1);
  EXPECT_FALSE(seq.IsActive());  // a newer scale tween replaces the whole sequence
  EXPECT_TRUE(press.IsActive());
}

TEST_F(SequenceTiming, RebuildingAGestureLoopLeavesExactlyOne) {
  // Old tweens are killed before the scale is reset; otherwise the old loop could write over the
  // reset and run beside the new one.
  auto show = [this] {
    KillTweens(object);
    T().SetLocalScale(Vec3(1.0f));
    const float y0 = T().Position().y;
    Sequence gesture = CreateSequence(object);
    gesture.Append(TweenScale(object, Vec3(0.8f, 0.8f, 1.0f), 0.3f))
        .Append(TweenMoveY(object, y0 - 3.0f, 1.0f))
        .Append(TweenScale(object, Vec3(1.0f), 0.3f))
        .Append(TweenMoveY(object, y0, 1.0f))
        .SetLoops(-1);
    return gesture;
  };
  Sequence first = show();
  Step(3);
  Sequence second = show();
  // One round takes 0.3 + 1 + 0.3 + 1 = 2.6 s, so 30 frames reach into the second round.
  Step(30);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  // The four children do not count separately; an old loop still running would make this 2.
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

}  // namespace
}  // namespace pigmenta::testing
