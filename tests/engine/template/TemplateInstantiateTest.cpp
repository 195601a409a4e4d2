// Instantiating parsed templates: references, lifecycle order, nested templates with
// overrides, placement and scenes.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/SceneFromTemplate.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/template/TemplateTestComponents.h"

namespace {

using namespace pigmenta;
using fixtures::Parse;
using fixtures::Child;
using fixtures::HookLog;
using fixtures::Piece;
using fixtures::Probe;

// Parses templates from text, builds them in a world and checks the objects that come out. Parsing
// gives a template that can be instantiated repeatedly, and references to ids are resolved anew in
// each instance. Nested templates are found through the lookup of the library, so they have to be
// added there before the outer one is built. The hook log records Awake and Enable calls, which is
// how the tests see that hooks wait until the objects are complete.
class TemplateInstantiate : public ::testing::Test {
 protected:
  // The log is reached through a function and is not part of the fixture, so entries from an
  // earlier test in the same process would otherwise remain.
  void SetUp() override { HookLog().clear(); }
  World world;
  TemplateLibrary library;
};

// The root's probe refers to ids 3, 4 and 5, which come later in the text, so references can be
// resolved only once all objects and components exist. Id 4 is a component and id 3 an object, and
// a field accepts either kind: it takes the object of a component, or the matching component of an
// object. The null in Targets keeps its place, giving a list of three.
TEST_F(TemplateInstantiate, ReferencesResolveToObjectsAndComponentsIncludingForwardOnes) {
  const auto source = Parse("Refs", R"({
    "name": "Root", "id": 1,
    "components": [{"type": "Probe", "fields": {
      "Target": {"ref": 3}, "PieceRef": {"ref": 3}, "Targets": [{"ref": 1}, {"ref": 4}, null],
      "Other": {"ref": 5}}}],
    "children": [
      {"name": "Child", "id": 3, "components": [{"type": "Piece", "id": 4, "fields": {"PieceIndex": 7}}]},
      {"name": "Second", "components": [{"type": "Probe", "id": 5, "fields": {"Target": {"ref": 1}}}]}
    ]})");
  ASSERT_TRUE(source);
  GameObject* first = source->Instantiate(world);
  // A second instance of the same parsed template shows that resolving the first one left nothing
  // behind in the template.
  GameObject* second = source->Instantiate(world);

  auto* probe = first->GetComponent<Probe>();
  GameObject* child = Child(first, "Child");
  EXPECT_EQ(probe->Target.Get(), child);
  EXPECT_EQ(probe->PieceRef.Get(), child->GetComponent<Piece>());  // an object id gives its first Piece
  ASSERT_EQ(probe->Targets.size(), 3u);
  EXPECT_EQ(probe->Targets[0].Get(), first);
  EXPECT_EQ(probe->Targets[1].Get(), child);  // a component id gives its object
  EXPECT_FALSE(probe->Targets[2]);
  EXPECT_EQ(probe->Other.Get(), Child(first, "Second")->GetComponent<Probe>());
  // Each instance's references stay inside that instance.
  EXPECT_EQ(second->GetComponent<Probe>()->Target.Get(), Child(second, "Child"));
  EXPECT_EQ(Child(second, "Second")->GetComponent<Probe>()->Target.Get(), second);
}

TEST_F(TemplateInstantiate, ReferenceToMissingIdIsAnErrorAndStaysEmpty) {
  // The capture starts before parsing because a missing id is already noticed when the template is
  // read.
  LogCapture log;
  const auto source = Parse("Dangling", R"({"name": "Root", "components": [{"type": "Probe", "fields":
      {"Target": {"ref": 99}, "Value": 2}}]})");
  ASSERT_TRUE(source);
  EXPECT_TRUE(log.Contains(
      "[ERROR] Template Dangling: node Root: Probe.Target refers to id 99, which is not in the template; it stays empty"));
  auto* probe = source->Instantiate(world)->GetComponent<Probe>();
  EXPECT_FALSE(probe->Target);
  // The bad reference does not stop the other fields of the component from being set.
  EXPECT_EQ(probe->Value, 2);
}

TEST_F(TemplateInstantiate, ReferenceToTheWrongKindOfTargetIsAnErrorAndStaysEmpty) {
  const auto source = Parse("Wrong", R"({"name": "Root", "id": 1,
      "components": [{"type": "Probe", "fields": {"PieceRef": {"ref": 1}, "Other": {"ref": 2}}}],
      "children": [{"name": "Bare", "id": 2}]})");
  ASSERT_TRUE(source);
  // The capture starts only after parsing: both ids exist, so reading finds no missing id, and the
  // mismatch is reported when the template is instantiated. Id 1 is the root, which has a Probe
  // but no Piece, and id 2 is an object without components.
  LogCapture log;
  auto* probe = source->Instantiate(world)->GetComponent<Probe>();
  EXPECT_FALSE(probe->PieceRef);
  EXPECT_FALSE(probe->Other);
  EXPECT_TRUE(log.Contains("[ERROR] Template Wrong: the reference to id 1 does not lead to a Piece; it stays empty"));
  EXPECT_TRUE(log.Contains("[ERROR] Template Wrong: the reference to id 2 does not lead to a Probe; it stays empty"));
}

TEST_F(TemplateInstantiate, HooksRunAfterEveryFieldIsSetParentFirstAndPerComponent) {
  const auto source = Parse("Order", R"({
    "name": "Root", "components": [{"type": "Probe", "fields": {"Value": 1, "Target": {"ref": 2}}},
                                   {"type": "Piece"}],
    "children": [{"name": "Late", "id": 2, "components": [{"type": "Probe", "fields": {"Value": 2}}]}]})");
  ASSERT_TRUE(source);
  source->Instantiate(world);
  // Each component gets Awake and Enable together before the next one starts, and the root's
  // components all come before the child's. The first entry already names Late as its target, so
  // the child existed and the reference was set before any hook ran.
  const std::vector<std::string> expected = {"Awake Probe Root value=1 target=Late", "Enable Probe Root",
                                             "Awake Piece Root",  "Enable Piece Root",
                                             "Awake Probe Late value=2 target=none", "Enable Probe Late"};
  EXPECT_EQ(HookLog(), expected);
}

// The two ways of being off differ. A disabled component on an active object gets Awake but not
// Enable, while an inactive object holds back both, also for the objects below it.
TEST_F(TemplateInstantiate, InactiveNodesAndDisabledComponentsWaitForActivation) {
  const auto source = Parse("Waiting", R"({
    "name": "Root", "children": [
      {"name": "Sleeper", "active": false, "components": [{"type": "Probe", "fields": {"Value": 4}}],
       "children": [{"name": "Below", "components": [{"type": "Piece"}]}]},
      {"name": "Off", "components": [{"type": "Piece", "enabled": false}]}]})");
  ASSERT_TRUE(source);
  GameObject* root = source->Instantiate(world);
  // Off gives the only entry. Sleeper is inactive, and Below, though active itself, has an
  // inactive parent.
  EXPECT_EQ(HookLog(), std::vector<std::string>{"Awake Piece Off"});
  const Piece* off = Child(root, "Off")->GetComponent<Piece>();
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->Enabled());

  HookLog().clear();
  // Activation makes up for the hooks held back, for Sleeper first and then for Below. The value 4
  // shows that the fields were set at building time and kept.
  Child(root, "Sleeper")->SetActive(true);
  const std::vector<std::string> expected = {"Awake Probe Sleeper value=4 target=none", "Enable Probe Sleeper",
                                             "Awake Piece Below", "Enable Piece Below"};
  EXPECT_EQ(HookLog(), expected);
}

TEST_F(TemplateInstantiate, UnderAParentStillUnderConstructionHooksWaitForTheParent) {
  const auto source = Parse("Inside", R"({"name": "Inside", "components": [{"type": "Piece"}]})");
  ASSERT_TRUE(source);
  // This parent is not finished yet, so hooks below it must not run, even though the call that
  // builds the child has returned.
  GameObject* holder = world.CreateUnderConstruction("Holder");
  source->Instantiate(world, &holder->GetTransform());
  EXPECT_TRUE(HookLog().empty());
  // Finishing the holder releases the hooks of what was built below it in the meantime.
  world.FinishConstruction(*holder);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Awake Piece Inside", "Enable Piece Inside"}));
}

TEST_F(TemplateInstantiate, PlacementIsLocalByDefaultAndWorldWhenGiven) {
  const auto source = Parse("Placed", R"({"name": "Root", "position": [1, 0, 0], "rotation": [0, 0, 90],
      "scale": [2, 2, 2], "tag": "Player", "layer": 9})");
  ASSERT_TRUE(source);
  GameObject* parent = world.CreateObject("Parent");
  // Moving the parent away from the origin makes local and world placement give different numbers.
  parent->GetTransform().SetLocalPosition({10, 0, 0});

  GameObject* local = source->Instantiate(world, &parent->GetTransform());
  // The template's own position counts from the parent: local x is 1, while the object stands at x
  // = 11 in the world.
  EXPECT_EQ(local->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(local->GetTransform().LocalScale(), Vec3(2, 2, 2));
  EXPECT_NEAR(local->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3);
  EXPECT_EQ(local->Tag(), "Player");
  EXPECT_EQ(local->Layer(), 9);

  // A position and rotation given here are in world space and replace the template's. With the
  // parent at x = 10, reaching x = 3 takes a local x of -7, and the angle becomes 30 in place of
  // 90.
  GameObject* placed = source->Instantiate(world, &parent->GetTransform(), Vec3(3, 4, 0), RotationZ(30));
  const Vec3 position = placed->GetTransform().Position();
  EXPECT_NEAR(position.x, 3.0f, 1e-5);
  EXPECT_NEAR(position.y, 4.0f, 1e-5);
  EXPECT_NEAR(placed->GetTransform().EulerAngles().z, 30.0f, 1e-3);
  EXPECT_EQ(placed->GetTransform().Parent(), &parent->GetTransform());
}

class NestedTemplates : public TemplateInstantiate {
 protected:
  void SetUp() override {
    // Needed because this override hides the base version, which clears the hook log.
    TemplateInstantiate::SetUp();
    // Ids 1 and 2 are used by the outer templates too: each instance resolves its own.
    library.Add(Parse("Inner", R"({"name": "Inner", "id": 1, "tag": "Enemy", "position": [5, 5, 5],
        "components": [{"type": "Probe", "fields": {"Value": 1, "Label": "inner", "Target": {"ref": 2}}},
                       {"type": "Piece", "fields": {"PieceIndex": 3}}],
        "children": [{"name": "InnerChild", "id": 2}]})"));
  }
};

// Component entries on a nesting node are paired with those of the nested root by type and order.
// Inner has one Probe, so the first entry changes it, Value going from 1 to 5, and the second
// finds no partner and is added. The Piece has no entry and stays as Inner gives it.
TEST_F(NestedTemplates, NestingNodeOverridesTheRootAndAddsChildrenAndComponents) {
  const auto outer = Parse("Outer", R"({"name": "Outer", "children": [
      {"template": "Inner", "name": "Renamed", "id": 1, "position": [1, 2, 3],
       "components": [{"type": "Probe", "id": 2, "fields": {"Value": 5}},
                      {"type": "Probe", "fields": {"Value": 6, "Target": {"ref": 3}}}],
       "children": [{"name": "Extra", "id": 3}]},
      {"template": "Inner"},
      {"name": "Watcher", "components": [{"type": "Probe", "fields": {"Target": {"ref": 1}, "Other": {"ref": 2}}}]}]})");
  ASSERT_TRUE(outer);
  // The empty arguments leave out a parent, a position and a rotation; the last one is what finds
  // Inner by name.
  GameObject* root = outer->Instantiate(world, nullptr, std::nullopt, std::nullopt, library.Lookup());

  GameObject* renamed = Child(root, "Renamed");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->GetTransform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(renamed->Tag(), "Enemy");  // not given by the nesting node: the nested root's
  std::vector<Probe*> probes;
  renamed->GetComponents(probes);
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->Value, 5);
  EXPECT_EQ(probes[0]->Label, "inner");                              // not overridden
  EXPECT_EQ(probes[0]->Target.Get(), Child(renamed, "InnerChild"));  // the nested template's own id 2
  EXPECT_EQ(probes[1]->Value, 6);                                    // a second Probe is added
  EXPECT_EQ(probes[1]->Target.Get(), Child(renamed, "Extra"));       // the outer template's id 3
  EXPECT_EQ(renamed->GetComponent<Piece>()->PieceIndex, 3);
  // The nested template's own children come first, and those added by the nesting node follow.
  ASSERT_EQ(renamed->GetTransform().ChildCount(), 2);
  EXPECT_EQ(renamed->GetTransform().GetChild(0)->GetGameObject().Name(), "InnerChild");
  EXPECT_EQ(renamed->GetTransform().GetChild(1)->GetGameObject().Name(), "Extra");

  // Without a name or transform the nested root keeps its name and takes the defaults.
  GameObject* plain = &root->GetTransform().GetChild(1)->GetGameObject();
  EXPECT_EQ(plain->Name(), "Inner");
  // Unlike the tag, the nested root's position is not inherited: Inner says (5, 5, 5), yet a
  // nesting node without a position gives zero.
  EXPECT_EQ(plain->GetTransform().LocalPosition(), Vec3(0.0f));
  // The first nesting set this field to 5. The second still shows 1, so overrides apply to one use
  // and do not alter Inner itself.
  EXPECT_EQ(plain->GetComponent<Probe>()->Value, 1);

  // The outer template's ids on the nesting node name the nested root and its component.
  auto* watcher = Child(root, "Watcher")->GetComponent<Probe>();
  EXPECT_EQ(watcher->Target.Get(), renamed);
  EXPECT_EQ(watcher->Other.Get(), probes[0]);
}

// Value is 1 in Inner, 2 in Middle and 3 in Top, and the outermost wins. Label goes from inner to
// middle and stays there, since Top does not mention it. Target is given by Inner alone and still
// leads to Inner's own child.
TEST_F(NestedTemplates, OverridesStackThroughSeveralLevels) {
  library.Add(Parse("Middle", R"({"template": "Inner", "name": "Middle",
      "components": [{"type": "Probe", "fields": {"Value": 2, "Label": "middle"}}]})"));
  const auto outer = Parse("Top", R"({"name": "Top", "children": [
      {"template": "Middle", "components": [{"type": "Probe", "fields": {"Value": 3}}]}]})");
  ASSERT_TRUE(outer);
  GameObject* root = outer->Instantiate(world, nullptr, std::nullopt, std::nullopt, library.Lookup());
  GameObject* middle = Child(root, "Middle");
  ASSERT_NE(middle, nullptr);
  auto* probe = middle->GetComponent<Probe>();
  EXPECT_EQ(probe->Value, 3);
  EXPECT_EQ(probe->Label, "middle");
  EXPECT_EQ(probe->Target.Get(), Child(middle, "InnerChild"));
}

TEST_F(NestedTemplates, UnknownOrSelfContainingTemplateBuildsThePlainNode) {
  // Building Loop would need another Loop inside it without end. The inner use is refused and
  // becomes an ordinary node, which ends the recursion.
  library.Add(Parse("Loop", R"({"name": "Loop", "children": [{"template": "Loop", "name": "Again"}]})"));
  LogCapture log;
  GameObject* loop = library.Instantiate("Loop", world);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(log.Contains("[ERROR] Template Loop: node Loop/Again: template Loop contains itself"));
  // The node is still there under the name it was given, only without the contents of the
  // template.
  EXPECT_NE(Child(loop, "Again"), nullptr);

  const auto outer = Parse("Lost", R"({"name": "Lost", "children": [{"template": "Nowhere",
      "components": [{"type": "Piece", "fields": {"PieceIndex": 8}}]}]})");
  GameObject* lost = outer->Instantiate(world, nullptr, std::nullopt, std::nullopt, library.Lookup());
  EXPECT_TRUE(log.Contains("[ERROR] Template Lost: node Lost/Nowhere: template Nowhere is not known"));
  // The node gave no name, so it goes by that of the template it asked for. Its component entry,
  // meant as an override, is built as a component in its own right.
  EXPECT_EQ(Child(lost, "Nowhere")->GetComponent<Piece>()->PieceIndex, 8);
}

// InGame itself does not become an object, so its three children are the roots, in the order
// written. The reference from Level to Canvas crosses from one root to another and points forward,
// so the whole scene shares one set of ids.
TEST_F(TemplateInstantiate, SceneTemplateBuildsItsChildrenAsRootObjects) {
  library.Add(Parse("InGame", R"({"name": "InGame", "children": [
      {"name": "Camera"}, {"name": "Level", "components": [{"type": "Probe", "fields": {"Target": {"ref": 1}}}]},
      {"name": "Canvas", "id": 1}]})"));
  world.RegisterScene("InGame", SceneFromTemplate(library, "InGame"));
  ASSERT_TRUE(world.LoadSceneNow("InGame"));
  ASSERT_EQ(world.Roots().size(), 3u);
  EXPECT_EQ(world.Roots()[0]->Name(), "Camera");
  EXPECT_EQ(world.Roots()[1]->GetComponent<Probe>()->Target.Get(), world.Roots()[2]);

  // Registering a scene for an unknown template is accepted; the lookup happens on loading, which
  // then reports the error and returns false.
  world.RegisterScene("Missing", SceneFromTemplate(library, "Missing"));
  LogCapture log;
  EXPECT_FALSE(world.LoadSceneNow("Missing"));
  EXPECT_TRUE(log.Contains("[ERROR] Template Missing is not known"));
}

TEST_F(TemplateInstantiate, JsonAndCborOfOneDocumentBuildTheSameObjects) {
  const Json document = Json::parse(R"({"format": "pigmenta-template", "version": 1, "root": {
      "name": "Pic", "id": 1, "children": [{"name": "P0", "layer": 9, "components": [{"type": "Piece", "fields": {
        "PieceIndex": 0, "PolygonColor": "#FF8800FF", "Vertices": [[0, 0], [1, 0], [0, 1]], "MinArea": 0.25}},
        {"type": "Probe", "fields": {"Target": {"ref": 1}, "Label": "piece"}}]}]}})");
  // Both forms are made from the same Json value, so a difference in the results can only come
  // from the way they are read.
  const std::vector<uint8_t> cbor = Json::to_cbor(document);
  const auto fromJson = Template::FromJson("Pic", document);
  const auto fromCbor = Template::FromCbor("Pic", cbor);
  ASSERT_TRUE(fromJson && fromCbor);
  GameObject* a = fromJson->Instantiate(world);
  GameObject* b = fromCbor->Instantiate(world);
  auto* piece = Child(b, "P0")->GetComponent<Piece>();
  EXPECT_EQ(piece->PolygonColor.ToHex(), "#FF8800FF");
  ASSERT_EQ(piece->Vertices.size(), 3u);
  EXPECT_EQ(piece->Vertices[2], Vec2(0, 1));
  // The target is the root of b and not of a, though both were built from id 1 of equal documents.
  EXPECT_EQ(Child(b, "P0")->GetComponent<Probe>()->Target.Get(), b);
  // Comparing the pieces as written Json checks their reflected fields in one step, including
  // MinArea, which has no check of its own above.
  EXPECT_EQ(ToJson(*Child(a, "P0")->GetComponent<Piece>()), ToJson(*piece));
}

}  // namespace
