/*
 * Starts coroutines on a component and steps the world frame by frame to check when each kind of
 * wait lets them go on. The routines append to a log on their owner, and the tests read that log
 * between frames. Other tests stop routines through handles or by switching off the owner, then
 * check that the later log entries never appear or that the world counts none running.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace pigmenta {
namespace {

// A component whose routines write what they reached into a log.
struct Runner : Component {
  PG_COMPONENT(Runner)
  std::vector<std::string> log;
  // Counted by the component itself, so a routine can tell after which physics step it was
  // resumed.
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }

  // Both parameters are taken by value, so they live in the coroutine's own frame and survive the
  // wait after the caller's temporaries are gone.
  Routine Steps(Wait first, std::string label) {
    log.push_back(label + ":begin");
    co_await first;
    log.push_back(label + ":end");
  }
  Routine Child() {
    log.push_back("child:begin");
    co_await NextFrame();
    log.push_back("child:end");
  }
  Routine Parent() {
    log.push_back("parent:begin");
    co_await Child();
    log.push_back("parent:after-child");
  }
  // Switches its owner off from inside its own running step, so the stop arrives while the
  // coroutine is not suspended.
  Routine DisableSelfThenWait() {
    log.push_back("a");
    SetEnabled(false);
    log.push_back("b");  // the current step finishes
    co_await NextFrame();
    log.push_back("never");
  }
  // Writes through the pointer only after the wait, so the target must outlive the routine.
  Routine CountFixedSteps(int* seenAtResume) {
    co_await FixedStep();
    *seenAtResume = fixedSteps;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  // Owned by the world and created through it, so world has to be declared first.
  Runner* runner = world.CreateObject("r")->AddComponent<Runner>();
  // One fixed step of time by default, so a plain Frame() also runs one physics step.
  void Frame(double dt = GameTime::kFixedDeltaTime) { world.Frame(dt); }
  bool Reached(const std::string& entry) const {
    return std::find(runner->log.begin(), runner->log.end(), entry) != runner->log.end();
  }
};

// The log is checked before any frame has run: StartRoutine itself carries the body to its first
// co_await.
TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
  runner->StartRoutine(runner->Steps(NextFrame(), "x"));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"x:begin"}));
  Frame();
  EXPECT_TRUE(Reached("x:end"));
}

TEST_F(RoutineTest, FramesWaitsExactlyThatManyFrames) {
  runner->StartRoutine(runner->Steps(Frames(3), "x"));
  Frame();
  Frame();
  EXPECT_FALSE(Reached("x:end"));
  Frame();
  EXPECT_TRUE(Reached("x:end"));
}

// The ten paused frames would add 0.2 s if they counted. The fifth unpaused frame brings the wait
// to 0.10 s, and reaching the time is enough.
TEST_F(RoutineTest, SecondsFollowGameTimeAndStandStillWhilePaused) {
  runner->StartRoutine(runner->Steps(Seconds(0.1), "x"));
  for (int i = 0; i < 4; ++i) Frame();  // 0.08 s
  EXPECT_FALSE(Reached("x:end"));
  world.SetPaused(true);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FALSE(Reached("x:end"));
  world.SetPaused(false);
  Frame();
  EXPECT_TRUE(Reached("x:end"));
}

TEST_F(RoutineTest, UntilResumesInTheFrameThePredicateHolds) {
  bool open = false;
  // The lambda reads the local through a reference, so open must stay alive as long as the routine
  // may ask.
  runner->StartRoutine(runner->Steps(Until([&] { return open; }), "x"));
  Frame();
  EXPECT_FALSE(Reached("x:end"));
  open = true;
  Frame();
  EXPECT_TRUE(Reached("x:end"));
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
  runner->StartRoutine(runner->Steps(EndOfFrame(), "x"));
  Frame();
  EXPECT_TRUE(Reached("x:end"));
}

TEST_F(RoutineTest, FixedStepResumesAfterEachStepEvenWithSeveralStepsInAFrame) {
  Frame();  // Start
  int seen = -1;
  // Read after the first frame, which has already run physics steps of its own.
  const int before = runner->fixedSteps;
  runner->StartRoutine(runner->CountFixedSteps(&seen));
  Frame(0.06);  // three physics steps in one frame
  // With steps of 0.02 s, a resume at the end of the frame would see before + 3.
  EXPECT_EQ(seen, before + 1);  // resumed right after the first of them
}

// The child starts inside the parent's first step. When it ends, the parent goes on in that same
// frame instead of waiting for another.
TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent:begin", "child:begin"}));
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:after-child"}));
}

// The waiter holds only a handle. Two frames finish the slow routine, and the third leaves room
// for the waiter to follow.
TEST_F(RoutineTest, WaitForAnotherRoutineStartedElsewhere) {
  const RoutineHandle slow = runner->StartRoutine(runner->Steps(Frames(2), "slow"));
  runner->StartRoutine(runner->Steps(WaitFor(slow), "waiter"));
  Frame();
  EXPECT_FALSE(Reached("waiter:end"));
  Frame();
  Frame();
  EXPECT_TRUE(Reached("slow:end"));
  EXPECT_TRUE(Reached("waiter:end"));
  // No Frame() comes between this start and the check.
  runner->StartRoutine(runner->Steps(WaitFor(slow), "late"));  // already over: goes on at once
  EXPECT_TRUE(Reached("late:end"));
}

TEST_F(RoutineTest, StopOneStopAllAndStaleHandles) {
  const RoutineHandle a = runner->StartRoutine(runner->Steps(NextFrame(), "a"));
  runner->StartRoutine(runner->Steps(NextFrame(), "b"));
  runner->StopRoutine(a);
  // The repeated stop must not hit b, which is still running and has to reach its end.
  runner->StopRoutine(a);  // stale: nothing
  Frame();
  EXPECT_FALSE(Reached("a:end"));
  EXPECT_TRUE(Reached("b:end"));
  runner->StartRoutine(runner->Steps(NextFrame(), "c"));
  runner->StopAllRoutines();
  // An empty handle is accepted and stops nothing.
  runner->StopRoutine(RoutineHandle{});
  Frame();
  EXPECT_FALSE(Reached("c:end"));
  EXPECT_EQ(world.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutinesStopWhenTheOwnerIsDeactivatedDisabledOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Runner&)> act;
  };
  const Case cases[] = {
      {"deactivated", [](Runner& r) { r.GetGameObject().SetActive(false); }},
      {"parent deactivated",
       [](Runner& r) { r.GetTransform().Parent()->GetGameObject().SetActive(false); }},
      {"disabled", [](Runner& r) { r.SetEnabled(false); }},
      {"destroyed", [](Runner& r) { r.GetWorld().Destroy(&r.GetGameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = world.CreateObject("parent");
    // The owner sits under a parent so that one case can deactivate it from above. After the
    // frames the owner may be deleted, so from then on only the world and the parent are used.
    auto* owner = world.CreateObject("owner", &parent->GetTransform())->AddComponent<Runner>();
    owner->StartRoutine(owner->Steps(Frames(2), "x"));
    c.act(*owner);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(world.Routines().RunningCount(), 0);
    world.DestroyImmediate(parent);
  }
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerFinishesTheStepAndNeverResumes) {
  runner->StartRoutine(runner->DisableSelfThenWait());
  Frame();
  // Enabling the owner again must not revive a routine that was stopped while it was disabled.
  runner->SetEnabled(true);
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(world.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
  runner->SetEnabled(false);
  LogCapture capture;
  // Calling Steps only creates the coroutine. The refused start returns an empty handle and runs
  // none of the body, so even the begin entry is missing.
  EXPECT_TRUE(runner->StartRoutine(runner->Steps(NextFrame(), "x")).IsEmpty());
  EXPECT_TRUE(capture.Contains("cannot start a routine while it is inactive"));
  EXPECT_TRUE(runner->log.empty());
}

// Two frames make 0.04 s, short of the delay, and the third passes it with 0.06 s. The fourth
// shows that the call is not repeated.
TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelay) {
  int calls = 0;
  runner->Invoke([&] { ++calls; }, 0.05f);
  Frame();
  Frame();
  EXPECT_EQ(calls, 0);
  Frame();
  Frame();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pigmenta
