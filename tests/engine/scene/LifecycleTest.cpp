/*
 * Checks the order and number of lifecycle hooks as objects are built, activated, reparented,
 * destroyed and carried through scene loads. Recorder components write lines of the form name.Hook
 * into a journal, and most tests compare it exactly after each step. Objects are made under
 * construction first and run no hooks until construction is finished, so a whole tree can be put
 * together before its first Awake.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/Recorder.h"

namespace pigmenta {
namespace {

using test::Journal;
using test::Only;
using test::Recorder;

// Records into a journal that outlives the world, so destroy hooks at teardown are safe.
class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;
  World world;

  // Recorders that are never bound by hand, such as late and fresh below, still reach the journal.
  // The pointer is shared by every Recorder.
  LifecycleTest() { Recorder::sink = &journal; }
  // The destructor body runs before the members are destroyed, so sink is already null when the
  // world tears down.
  ~LifecycleTest() override { Recorder::sink = nullptr; }

  // Returns an object that is still under construction. Binding comes before Build so that the
  // first Awake is already written under the right name.
  Recorder* Make(const std::string& name, Transform* parent = nullptr, bool active = true) {
    GameObject* object = world.CreateUnderConstruction(name, parent, active);
    Recorder* recorder = object->AddComponent<Recorder>();
    recorder->Bind(journal, name);
    return recorder;
  }
  // Takes the root of a tree; its children are finished along with it.
  void Build(Recorder* root) { world.FinishConstruction(root->GetGameObject()); }
  void Frame() { world.Frame(GameTime::kFixedDeltaTime); }
};

// Each component gets its Awake and OnEnable as a pair, so the root is already enabled when the
// child awakes.
TEST_F(LifecycleTest, CreationRunsAwakeThenEnablePerComponentParentFirst) {
  Recorder* root = Make("root");
  Make("child", &root->GetTransform());
  Build(root);
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

// Start even comes before the first FixedUpdate. Each frame lasts exactly one fixed step, hence
// one FixedUpdate per frame.
TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateAndOnlyOnce) {
  Build(Make("a"));
  journal.clear();
  Frame();
  Frame();
  EXPECT_EQ(journal, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.FixedUpdate", "a.Update",
                              "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForItsFirstActivation) {
  Recorder* r = Make("a", nullptr, false);
  Build(r);
  Frame();
  EXPECT_TRUE(journal.empty());
  // Awake and OnEnable run inside this call, while Start waits for the next frame and so lands at
  // index 2.
  r->GetGameObject().SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  Frame();
  EXPECT_EQ(journal.at(2), "a.Start");
}

// The frame spent inactive does not use up the pending Start. It runs after the reactivation, and
// Awake is not repeated.
TEST_F(LifecycleTest, DeactivatedInItsFirstFrameHasBeenCreatedEnabledAndDisabledButNotStarted) {
  Recorder* r = Make("a");
  Build(r);
  r->GetGameObject().SetActive(false);
  Frame();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  r->GetGameObject().SetActive(true);
  Frame();
  EXPECT_EQ(Only(journal, "Start"), (Journal{"a.Start"}));
  EXPECT_EQ(Only(journal, "Awake").size(), 1u);
}

TEST_F(LifecycleTest, DeactivationMarksWholeSubtreeBeforeAnyDisableHook) {
  Recorder* root = Make("root");
  Recorder* child = Make("child", &root->GetTransform());
  Build(root);
  journal.clear();
  bool childWasInactiveDuringParentDisable = false;
  // Looks at the child from inside the root's OnDisable, the moment at which a half-marked subtree
  // would be visible. It writes no journal lines, so the expected order is unaffected.
  struct Probe : Component {
    PG_COMPONENT(Probe)
    GameObject* watched = nullptr;
    bool* seenInactive = nullptr;
    void OnDisable() override { *seenInactive = !watched->ActiveInHierarchy(); }
  };
  auto* probe = root->GetGameObject().AddComponent<Probe>();
  probe->watched = &child->GetGameObject();
  probe->seenInactive = &childWasInactiveDuringParentDisable;
  root->GetGameObject().SetActive(false);
  EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable"}));
  EXPECT_TRUE(childWasInactiveDuringParentDisable);
}

// The child's own inactive flag outweighs its parent's activation, and it does not even get Awake.
TEST_F(LifecycleTest, InactiveChildStaysDisabledWhenParentActivates) {
  Recorder* root = Make("root", nullptr, false);
  Make("child", &root->GetTransform(), false);
  Build(root);
  root->GetGameObject().SetActive(true);
  EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
  GameObject* object = world.CreateUnderConstruction("a");
  auto* recorder = object->AddComponent<Recorder>();
  recorder->Bind(journal, "a");
  // Switched off before construction is finished, so OnEnable is never due. Awake depends only on
  // the object being active.
  recorder->SetEnabled(false);
  world.FinishConstruction(*object);
  Frame();
  EXPECT_EQ(journal, (Journal{"a.Awake"}));
  recorder->SetEnabled(true);
  Frame();
  EXPECT_EQ(Only(journal, "Start"), (Journal{"a.Start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRunsDisableBeforeDestroy) {
  Recorder* root = Make("root");
  Make("child", &root->GetTransform());
  Build(root);
  Frame();
  journal.clear();
  // Turns false once its target is gone, so it can be tested after the frame where the plain
  // pointer would dangle.
  Ref<GameObject> ref(&root->GetGameObject());
  world.Destroy(&root->GetGameObject());
  world.Destroy(&root->GetGameObject());  // idempotent
  EXPECT_TRUE(ref);  // present until the end of the frame
  EXPECT_TRUE(journal.empty());
  Frame();
  EXPECT_FALSE(ref);
  // The frame still updated them, then tore them down.
  EXPECT_EQ(Only(journal, "OnDisable"), (Journal{"root.OnDisable", "child.OnDisable"}));
  EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"root.OnDestroy", "child.OnDestroy"}));
  const auto firstDestroy = std::find(journal.begin(), journal.end(), "root.OnDestroy");
  const auto lastDisable = std::find(journal.begin(), journal.end(), "child.OnDisable");
  // The last OnDisable comes before the first OnDestroy: the whole subtree is disabled before any
  // part of it is told of its destruction.
  EXPECT_LT(lastDisable, firstDestroy);
}

// No frame is run here: both teardown hooks happen inside the call.
TEST_F(LifecycleTest, DestroyImmediateTearsDownAtOnce) {
  Recorder* r = Make("a");
  Build(r);
  Ref<Recorder> ref(r);
  world.DestroyImmediate(&r->GetGameObject());
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

// OnDestroy is the counterpart of Awake, so an object that never awoke is removed in silence.
TEST_F(LifecycleTest, NeverAwokenObjectGetsNoDestroyHook) {
  Recorder* r = Make("a", nullptr, false);
  Build(r);
  world.DestroyImmediate(&r->GetGameObject());
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ComponentDestroyRemovesOnlyThatComponent) {
  Recorder* r = Make("a");
  Build(r);
  // Taken while the component still exists, because r dangles after the frame but the object
  // stays.
  GameObject& object = r->GetGameObject();
  world.Destroy(r);
  Frame();
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Only(journal, "OnDestroy"), (Journal{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsNextFrameBeforeItsUpdate) {
  Build(Make("a"));
  struct Spawner : Component {
    PG_COMPONENT(Spawner)
    Journal* journal = nullptr;
    // Keeps Update from adding another object each frame, so the journal holds the lines of a
    // single late object.
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GetWorld().CreateObject("late", &GetTransform())->AddComponent<Recorder>();
    }
  };
  world.Find("a")->AddComponent<Spawner>()->journal = &journal;
  Frame();  // Spawner starts
  Frame();  // Spawner adds the late recorder during Update
  Frame();
  Journal late;
  for (const auto& line : journal) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind("late.", 0) == 0) late.push_back(line);
  }
  // Stops the test before the indexing below could run past the end.
  ASSERT_GE(late.size(), 4u);
  EXPECT_EQ(late[0], "late.Awake");
  EXPECT_EQ(late[1], "late.OnEnable");
  EXPECT_EQ(late[2], "late.Start");
}

// The change of parent runs OnDisable at once, without a frame. The new parent never awoke, so it
// adds no line of its own.
TEST_F(LifecycleTest, ReparentingUnderInactiveParentDeactivates) {
  Recorder* a = Make("a");
  Recorder* b = Make("b", nullptr, false);
  Build(a);
  Build(b);
  journal.clear();
  a->GetTransform().SetParent(&b->GetTransform());
  EXPECT_FALSE(a->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
}

// Pause is announced only when the state changes, and the inactive object hears none of the three
// calls.
TEST_F(LifecycleTest, PauseAndQuitReachEnabledComponents) {
  Build(Make("a"));
  Build(Make("off", nullptr, false));
  journal.clear();
  world.SetPaused(true);
  world.SetPaused(true);  // no repeat
  world.SetPaused(false);
  world.Quit();
  EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndFiresEventBeforeStart) {
  Recorder* keeper = Make("keeper");
  Build(keeper);
  keeper->GetGameObject().DontDestroyOnLoad();
  // Builds the scene's content; returning true reports success.
  world.RegisterScene("Next", [this](World& w) {
    w.CreateObject("fresh")->AddComponent<Recorder>();
    return true;
  });
  Build(Make("doomed"));
  // The first listener is disconnected at once, which leaves the second to record the load.
  world.SceneLoaded.Connect([this](const std::string& name) { journal.push_back("loaded:" + name); }).Disconnect();
  auto connection = world.SceneLoaded.Connect([this](const std::string& name) { journal.push_back("loaded:" + name); });
  journal.clear();
  world.LoadScene("Next");
  EXPECT_NE(world.Find("doomed"), nullptr);  // loads at the end of the frame
  Frame();
  EXPECT_EQ(world.Find("doomed"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_EQ(world.SceneName(), "Next");
  const auto loaded = std::find(journal.begin(), journal.end(), "loaded:Next");
  ASSERT_NE(loaded, journal.end());
  // The new scene's objects are awake and enabled just before the event, so listeners find them
  // ready, though not yet started.
  EXPECT_EQ(*(loaded - 1), "fresh.OnEnable");
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "fresh.Start"), journal.end());
  Frame();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "fresh.Start"), journal.end());
  // The clock starts after the load: the frame that loaded the scene is not counted, only the one
  // after it.
  EXPECT_DOUBLE_EQ(world.Time().TimeSinceSceneLoad(), GameTime::kFixedDeltaTime);
}

TEST_F(LifecycleTest, UnknownSceneLogsAndChangesNothing) {
  Build(Make("stay"));
  // Spans both the request and the frame that would have carried it out.
  LogCapture capture;
  world.LoadScene("Nowhere");
  Frame();
  EXPECT_TRUE(capture.Contains("[ERROR] Scene Nowhere is not known"));
  EXPECT_NE(world.Find("stay"), nullptr);
}

}  // namespace
}  // namespace pigmenta

namespace pigmenta {
namespace {

struct Seeker : Component {
  PG_COMPONENT(Seeker)
  bool found = false;
  // Records whether the other root can be found from within the first one's Awake.
  void Awake() override { found = GetWorld().Find("Second") != nullptr; }
};

TEST(SceneConstruction, EveryRootOfASceneIsActiveBeforeTheFirstAwake) {
  World world;
  GameObject* first = world.CreateUnderConstruction("First");
  auto* seeker = first->AddComponent<Seeker>();
  GameObject* second = world.CreateUnderConstruction("Second");
  GameObject* roots[] = {first, second};
  // Both roots go through one call. Finishing them one after the other would run First's Awake
  // while Second was still under construction.
  world.FinishConstruction(std::span<GameObject* const>(roots));
  EXPECT_TRUE(seeker->found);
}

}  // namespace
}  // namespace pigmenta
