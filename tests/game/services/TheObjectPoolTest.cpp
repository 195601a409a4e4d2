// The pool manager: set-up from its descriptions, the class-level calls with and without a
// manager, their error lines, the scene objects, and the game scene's template.

#include <gtest/gtest.h>

#include "PoolTestWorld.h"
#include "common/ExtensionMethods.h"
#include "engine/core/Log.h"
#include "engine/template/SceneFromTemplate.h"

namespace pigmenta::test {
namespace {

using Resize = Pool::ResizePolicy;

// Adds nothing to its base. No manager exists until a test calls MakeManager, which is what lets
// one test below run without any.
class TheObjectPoolTest : public PoolTestWorld {};

TEST_F(TheObjectPoolTest, EmptyTagIsSilentAndAnUnknownTagIsAnError) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  // Starts after the manager is made, so lines logged during set-up cannot break the emptiness
  // check. That check must also come before the unknown tag, whose error goes to the same capture.
  LogCapture capture;
  EXPECT_EQ(TheObjectPool::Get(""), nullptr);
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_EQ(TheObjectPool::Get("Nope"), nullptr);
  EXPECT_TRUE(capture.Contains("TheObjectPool [ERROR] Unable to Find Pool with TAG: Nope"));
}

TEST_F(TheObjectPoolTest, GetWithoutPlaceGivesTheOriginWithNoRotation) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* object = TheObjectPool::Get("Fx");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->ActiveInHierarchy());
  EXPECT_EQ(object->GetTransform().Position(), Vec3(0.0f));
  // The first number is w, so this is the identity rotation.
  EXPECT_EQ(object->GetTransform().Rotation(), Quat(1, 0, 0, 0));
}

TEST_F(TheObjectPoolTest, WithoutAManagerEveryCallDoesNothingAndNoneCreatesOne) {
  LogCapture capture;
  EXPECT_EQ(TheObjectPool::Get("Fx"), nullptr);
  EXPECT_EQ(TheObjectPool::Get("Fx", Vec3(1.0f), Quat(1, 0, 0, 0)), nullptr);
  EXPECT_EQ(TheObjectPool::GetSceneObject("Anything"), nullptr);
  GameObject* loose = world.CreateObject("Loose");
  auto* mark = loose->AddComponent<PoolObject>();
  // Asks for false because the loose object starts active: if the call did its work without a
  // manager, ActiveSelf would change.
  TheObjectPool::SetActive("Fx", mark, false);
  EXPECT_TRUE(loose->ActiveSelf());
  EXPECT_TRUE(capture.Lines().empty());
  // Unlike the calls above, PutBack reports the missing manager, so the check for an empty log has
  // to stand before it.
  TheObjectPool::PutBack(mark);
  EXPECT_TRUE(capture.Contains("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."));
  // Catches a call that would quietly create a manager on first use.
  EXPECT_FALSE(TheObjectPool::Exist());
}

TEST_F(TheObjectPoolTest, PutBackErrorsNameWhatIsWrong) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* stray = world.CreateObject("Stray");
  auto* mark = stray->AddComponent<PoolObject>();
  struct Case {
    const char* tag;
    int32_t slot;
    const char* line;
  };
  // The tag is looked up before the slot is used, and the slot is checked at both ends: with one
  // shell the only valid index is 0, so 5 lies past the end and -1 below the start.
  const Case cases[] = {
      {"Elsewhere", 0, "TheObjectPool [ERROR] Unable to Find Pool with TAG: Elsewhere"},
      {"Fx", 5, "[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 5 Capacity: 1"},
      {"Fx", -1, "[ERROR] ObjectsInUse Capacity is nit proper! PoolID: -1 Capacity: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    mark->PoolTag = c.tag;
    mark->PoolID = c.slot;
    // A new capture for each case, so a line logged by an earlier case cannot satisfy this one.
    LogCapture capture;
    TheObjectPool::PutBack(mark);
    EXPECT_TRUE(capture.Contains(c.line));
  }
  LogCapture capture;
  TheObjectPool::PutBack(nullptr);
  EXPECT_TRUE(capture.Contains("[ERROR] Trying to return NULL Object to the pool!"));
  // A refused return leaves the object as it was: none of the calls above switched it off.
  EXPECT_TRUE(stray->ActiveSelf());
}

TEST_F(TheObjectPoolTest, AMarkForASlotHeldByAnotherObjectReturnsNothing) {
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  GameObject* handedOut = TheObjectPool::Get("Fx");
  GameObject* impostor = world.CreateObject("Impostor");
  auto* mark = impostor->AddComponent<PoolObject>();
  // Tag and slot are both valid and name the place that handedOut holds, so only a comparison with
  // the object in the slot can tell the two marks apart.
  mark->PoolTag = "Fx";
  mark->PoolID = 0;
  TheObjectPool::PutBack(mark);
  EXPECT_TRUE(handedOut->ActiveSelf());
  // The slot still holds the rightful mark, so the real object can be returned later.
  EXPECT_EQ(PoolOf("Fx")->InUse(0), handedOut->GetComponent<PoolObject>());
  EXPECT_TRUE(impostor->ActiveSelf());
}

TEST_F(TheObjectPoolTest, SetUpSkipsDescriptionsWithoutAPooledTemplateAndDuplicateTags) {
  LogCapture capture;
  // Of five descriptions three are refused: Plain has no PoolObject, Ghost names no known
  // template, and the second Fx repeats a tag. That leaves Fx with 2 shells and Variant with 1.
  TheObjectPool* manager = MakeManager({
      {"Plain", "Plain", 2, Resize::LIMIT},
      {"Ghost", "NoSuchTemplate", 2, Resize::LIMIT},
      {"Fx", "Fx", 2, Resize::LIMIT},
      {"Fx", "FxVariant", 4, Resize::GROW},
      {"Variant", "FxVariant", 1, Resize::LIMIT},
  });
  EXPECT_TRUE(capture.Contains("[ERROR] Missing PoolObject component! Plain"));
  // A template that cannot be found ends in the same error as one that lacks the component.
  EXPECT_TRUE(capture.Contains("[ERROR] Missing PoolObject component! Ghost"));
  // The amount is that of the refused description (4), not that of the pool already made (2).
  EXPECT_TRUE(capture.Contains("[ERROR] OBJECT ALREADY IN THE POOL: Fx ShellsAmount: 4"));
  EXPECT_EQ(manager->PoolDict().size(), 2u);
  EXPECT_EQ(PoolOf("Fx")->Resize(), Resize::LIMIT);  // the first description of a tag wins
  EXPECT_EQ(PoolOf("Plain"), nullptr);
  // A template that is an instance of a pooled one carries its PoolObject too.
  GameObject* variant = TheObjectPool::Get("Variant");
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(variant->Name(), "FxVariant");
  // Shells are children of the manager, and the one just handed out still is: 2 for Fx and 1 for
  // Variant make 3.
  EXPECT_EQ(manager->GetTransform().ChildCount(), 3);  // nothing made for the refused ones
}

TEST_F(TheObjectPoolTest, AddAppendsNewTagsOnlyAndOnlyBeforeSetUpCounts) {
  TheObjectPool* manager = MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  LogCapture capture;
  // Refused by tag alone, although size and policy differ from the listed entry.
  manager->Add("Fx", 5, Resize::GROW);
  EXPECT_TRUE(capture.Contains("[ERROR] OBJECT ALREADY IN THE POOL: Fx ShellsAmount: 5"));
  // Neither an unknown template nor an empty name may add an entry, so the list keeps its one
  // description.
  manager->Add("NoSuchTemplate", 3, Resize::GROW);
  manager->Add("", 3, Resize::GROW);
  EXPECT_EQ(manager->Pools.size(), 1u);
  // Add takes a single name and uses it as both tag and template, as the fields checked below
  // show.
  manager->Add("Ball", 3, Resize::REUSE);
  EXPECT_TRUE(capture.Contains("ADD OBJECT TO THE POOL: Ball ShellsAmount: 3"));
  ASSERT_EQ(manager->Pools.size(), 2u);
  EXPECT_EQ(manager->Pools[1].Tag, "Ball");
  EXPECT_EQ(manager->Pools[1].Template, "Ball");
  EXPECT_EQ(manager->Pools[1].Size, 3);
  EXPECT_EQ(manager->Pools[1].Resize, Resize::REUSE);
  EXPECT_EQ(PoolOf("Ball"), nullptr);  // the pools were built when the manager was created
}

TEST_F(TheObjectPoolTest, SceneObjectsAreFoundByNameAndTheFirstOfANameWins) {
  GameObject* first = world.CreateObject("Planes");
  GameObject* second = world.CreateObject("Planes");
  GameObject* other = world.CreateObject("Splats");
  // The null entry stands between valid ones to show that set-up passes over it and goes on to the
  // objects behind it.
  MakeManager({}, {first, nullptr, second, other});
  EXPECT_EQ(TheObjectPool::GetSceneObject("Planes"), first);
  EXPECT_EQ(TheObjectPool::GetSceneObject("Splats"), other);
  EXPECT_EQ(TheObjectPool::GetSceneObject("Unknown"), nullptr);
  EXPECT_EQ(TheObjectPool::GetSceneObject(""), nullptr);
  world.DestroyImmediate(first);
  // The lookup does not fall back to the second "Planes", which is still alive: that one was never
  // entered.
  EXPECT_EQ(TheObjectPool::GetSceneObject("Planes"), nullptr);  // the dictionary is built once
}

TEST_F(TheObjectPoolTest, ASecondManagerDestroysItsOwnObjectAndBuildsNothing) {
  TheObjectPool* first = MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  MakeManager({{"Ball", "Ball", 1, Resize::LIMIT}});
  // Lets a frame pass before the checks, so that a destroy put off until the frame's end has taken
  // place.
  world.Frame(0.02);
  EXPECT_EQ(TheObjectPool::I(), first);
  EXPECT_EQ(PoolOf("Ball"), nullptr);
  // Counts bodies in the whole world, which shows that the refused manager made no shell from its
  // Ball description.
  EXPECT_EQ(world.FindObjectsOfType<Rigidbody2D>(true).size(), 0u);
}

TEST_F(TheObjectPoolTest, WithoutATemplateLibraryNoPoolIsMade) {
  // Must come before MakeManager, because set-up is when the templates are looked up. Without the
  // library each description then fails like one whose template has no PoolObject.
  world.Services().Remove<TemplateLibrary>();
  LogCapture capture;
  MakeManager({{"Fx", "Fx", 1, Resize::LIMIT}});
  EXPECT_TRUE(capture.Contains("[ERROR] TheObjectPool has no template library: its pools cannot be made"));
  EXPECT_TRUE(capture.Contains("[ERROR] Missing PoolObject component! Fx"));
  EXPECT_EQ(TheObjectPool::Get("Fx"), nullptr);
}

// Objects handed out under the level die with the scene, whichever goes first; those
// that return themselves when disabled must not be kept by a pool that is dying too.
TEST_F(TheObjectPoolTest, AnUnloadedSceneTakesItsHandedOutObjectsWithIt) {
  // The builder succeeds without making anything, so an object left after the load can only come
  // from the old scene.
  world.RegisterScene("Empty", [](World&) { return true; });
  for (const bool levelFirst : {false, true}) {
    SCOPED_TRACE(levelFirst ? "level first" : "manager first");
    GameObject* level = world.CreateObject("Level");
    // The manager is made after the level object, so the next line sets the sibling order
    // explicitly for each of the two runs.
    TheObjectPool* manager = MakeManager({{"Fx", "Fx", 2, Resize::LIMIT}});
    (levelFirst ? level : &manager->GetGameObject())->GetTransform().SetAsFirstSibling();
    GameObject* object = TheObjectPool::Get("Fx");
    ASSERT_NE(object, nullptr);
    Need<PoolProbe>(object).ReturnOnDisable = true;
    object->GetTransform().SetParent(&level->GetTransform());
    // A Ref turns false once its object is destroyed. The raw pointer would dangle after the load
    // and must not be used there.
    const Ref<GameObject> alive = object;
    // Started just before the load, so an error logged by a return during the teardown shows up in
    // the last check.
    LogCapture capture;
    ASSERT_TRUE(world.LoadSceneNow("Empty"));
    EXPECT_FALSE(alive);
    EXPECT_FALSE(TheObjectPool::Exist());
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

TEST_F(TheObjectPoolTest, TheGameSceneTemplateListsPoolsAndSceneObjects) {
  // Resize may be given by name ("GROW") or by number (1, read as REUSE), and {"ref": 2} points to
  // the object whose id is 2.
  ASSERT_TRUE(library->AddJsonText("InGame", R"({"format": "pigmenta-template", "version": 1, "root": {
      "name": "InGame", "children": [
        {"name": "SplatCollisionPlanes", "id": 2},
        {"name": "Managers", "children": [
          {"name": "TheObjectPool", "components": [{"type": "TheObjectPool", "fields": {
            "Pools": [{"Tag": "VFX_Contact", "Template": "Fx", "Size": 2, "Resize": "GROW"},
                      {"Tag": "Shell_SteelBall", "Template": "Ball", "Size": 1, "Resize": 1}],
            "SceneObjects": [{"ref": 2}]}}]}]}]}})"));
  world.RegisterScene("InGame", SceneFromTemplate(*library, "InGame"));
  // Puts the game clock ahead of the scene: the object fetched 0.5 s after the load would
  // otherwise be stamped 1.5.
  Advance(1.0);
  ASSERT_TRUE(world.LoadSceneNow("InGame"));
  ASSERT_TRUE(TheObjectPool::Exist());
  EXPECT_EQ(TheObjectPool::GetSceneObject("SplatCollisionPlanes"), world.Find("SplatCollisionPlanes"));
  ASSERT_NE(PoolOf("VFX_Contact"), nullptr);
  EXPECT_EQ(PoolOf("VFX_Contact")->Resize(), Resize::GROW);
  EXPECT_EQ(PoolOf("Shell_SteelBall")->Resize(), Resize::REUSE);

  Advance(0.5);
  GameObject* effect = TheObjectPool::Get("VFX_Contact");
  ASSERT_NE(effect, nullptr);
  // Activation times count from the scene's load, not from the start of the game.
  EXPECT_NEAR(Need<PoolObject>(effect).ActivationTime, 0.5f, 1e-4f);
  // Set by hand to get an exact text, which is made of the tag, the slot and the activation time.
  Need<PoolObject>(effect).ActivationTime = 2.5f;
  EXPECT_EQ(Need<PoolObject>(effect).ToString(), "VFX_Contact 0 Time: 2.5");
}

}  // namespace
}  // namespace pigmenta::test
