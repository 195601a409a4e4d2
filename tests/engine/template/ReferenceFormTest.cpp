// References by path and by unique name: a template wires objects deep inside the nested
// templates it uses, and every way such a reference can go wrong is one error line that
// names the template and the field, never a crash and never a guess.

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
using fixtures::Piece;
using fixtures::Probe;

// "Gun" nests "Grip", which nests "Trigger": the parts the outer templates wire have no id
// the outer template could see.
class ReferenceWalk : public ::testing::Test {
 protected:
  // Twin occurs twice on purpose, directly below Grip and again below Pad: its name alone is
  // ambiguous, while a path still tells the two apart. Spring is the one object with a Piece,
  // which makes it the target for component references.
  void SetUp() override {
    library.Add(Parse("Trigger", R"({"name": "Trigger", "children": [
        {"name": "Spring", "components": [{"type": "Piece", "fields": {"PieceIndex": 4}}]}]})"));
    library.Add(Parse("Grip", R"({"name": "Grip", "children": [
        {"name": "Handle", "children": [{"template": "Trigger"}]},
        {"name": "Twin"}, {"name": "Pad", "children": [{"name": "Twin"}]}]})"));
  }
  // Parses the text as a template named Gun, the name that the expected error lines carry, and
  // instantiates it with the library's lookup so that nested templates are found. Gives null if
  // the text does not parse.
  GameObject* Build(const std::string& root) {
    const auto source = Parse("Gun", root);
    return source ? source->Instantiate(world, nullptr, std::nullopt, std::nullopt, library.Lookup()) : nullptr;
  }
  World world;
  TemplateLibrary library;
};

// With a ref the walk starts at the object with that id, so Handle/Trigger/Spring begins below
// Grip. Without one it starts at Gun, and the path has to name Grip as its first step. A name is
// searched for at any depth: Spring lies four levels below Gun.
TEST_F(ReferenceWalk, PathsAndUniqueNamesReachIntoNestedTemplates) {
  GameObject* gun = Build(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {
      "Target": {"ref": 1, "path": "Handle/Trigger/Spring"},
      "PieceRef": {"name": "Spring"},
      "Targets": [{"path": "Grip/Pad/Twin"}, {"ref": 1, "name": "Trigger"}]}}],
    "children": [{"template": "Grip", "id": 1}]})");
  ASSERT_NE(gun, nullptr);
  GameObject* spring = Child(gun, "Grip/Handle/Trigger/Spring");
  ASSERT_NE(spring, nullptr);
  auto* probe = gun->GetComponent<Probe>();
  EXPECT_EQ(probe->Target.Get(), spring);
  EXPECT_EQ(probe->PieceRef.Get(), spring->GetComponent<Piece>());  // a component field takes the object's
  ASSERT_EQ(probe->Targets.size(), 2u);
  EXPECT_EQ(probe->Targets[0].Get(), Child(gun, "Grip/Pad/Twin"));
  EXPECT_EQ(probe->Targets[1].Get(), Child(gun, "Grip/Handle/Trigger"));
}

TEST_F(ReferenceWalk, ANestingNodeWiresItsNestedRootFromInsideThatTemplate) {
  // The override of the nested root resolves in the outer template, whose id 1 is that
  // root: the path starts there.
  GameObject* gun = Build(R"({"name": "Gun", "children": [{"template": "Grip", "id": 1,
      "components": [{"type": "Probe", "fields": {"Target": {"ref": 1, "path": "Handle/Trigger"}}}]}]})");
  GameObject* grip = Child(gun, "Grip");
  ASSERT_NE(grip, nullptr);
  // Grip has no Probe of its own; the nesting node adds this one.
  EXPECT_EQ(grip->GetComponent<Probe>()->Target.Get(), Child(grip, "Handle/Trigger"));
}

// A scene has no object for the template's root: the children of Range become the root objects,
// Stand first and Judge second. The first step of the path, Stand, therefore has to be matched
// among the scene's roots.
TEST_F(ReferenceWalk, AScenePathStartsAtItsRootObjects) {
  library.Add(Parse("Range", R"({"name": "Range", "children": [
      {"name": "Stand", "children": [{"template": "Grip"}]},
      {"name": "Judge", "components": [{"type": "Probe", "fields": {"Target": {"path": "Stand/Grip/Handle"}}}]}]})"));
  world.RegisterScene("Range", SceneFromTemplate(library, "Range"));
  LogCapture log;
  ASSERT_TRUE(world.LoadSceneNow("Range"));
  ASSERT_EQ(world.Roots().size(), 2u);
  EXPECT_EQ(world.Roots()[1]->GetComponent<Probe>()->Target.Get(), Child(world.Roots()[0], "Grip/Handle"));
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

// In the Grip/Twin/Spring case the walk takes the Twin directly below Grip and stops there, since
// that one has no children. A step looks only at direct children, so the Twin below Pad does not
// make it ambiguous, whereas the search by name finds both.
TEST_F(ReferenceWalk, AReferenceThatLeadsNowhereOrToTwoObjectsIsAnErrorAndStaysEmpty) {
  struct Case {
    const char* reference;
    const char* line;
  };
  const Case cases[] = {
      {R"({"ref": 1, "path": "Handle/Lever"})",
       "[ERROR] Template Gun: Probe.Target: the path Handle/Lever leads nowhere (Handle has no child Lever); it stays empty"},
      {R"({"name": "Twin"})",
       "[ERROR] Template Gun: Probe.Target: the name Twin leads nowhere (2 objects below Gun are named Twin; name one by "
       "its path); it stays empty"},
      {R"({"name": "Barrel"})",
       "[ERROR] Template Gun: Probe.Target: the name Barrel leads nowhere (nothing below Gun is named Barrel); it stays "
       "empty"},
      {R"({"path": "Grip/Twin/Spring"})",
       "[ERROR] Template Gun: Probe.Target: the path Grip/Twin/Spring leads nowhere (Twin has no child Spring); it stays "
       "empty"},
      {R"({"path": "Same"})",
       "[ERROR] Template Gun: Probe.Target: the path Same leads nowhere (Gun has 2 children named Same); it stays empty"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a line logged for an earlier reference cannot satisfy a
    // later one.
    LogCapture log;
    // The reference under test is spliced into otherwise equal text. The two children named Same
    // serve the last case only and do not disturb the others.
    GameObject* gun = Build(std::string(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {"Target": )") +
                            c.reference + R"(, "Value": 3}}],
        "children": [{"template": "Grip", "id": 1}, {"name": "Same"}, {"name": "Same"}]})");
    ASSERT_NE(gun, nullptr) << c.reference;
    auto* probe = gun->GetComponent<Probe>();
    EXPECT_FALSE(probe->Target) << c.reference;
    EXPECT_EQ(probe->Value, 3) << c.reference;  // the rest of the component is read as written
    EXPECT_TRUE(log.Contains(c.line)) << c.reference << "\n" << ::testing::PrintToString(log.Lines());
  }
}

// Here the walk itself succeeds, as Handle exists, but Handle has no Piece. The message must
// differ from the one for a path that leads nowhere.
TEST_F(ReferenceWalk, AWalkToTheWrongKindOfTargetNamesThePathAndTheType) {
  LogCapture log;
  GameObject* gun = Build(R"({"name": "Gun", "components": [{"type": "Probe", "fields": {
      "PieceRef": {"ref": 1, "path": "Handle"}}}], "children": [{"template": "Grip", "id": 1}]})");
  EXPECT_FALSE(gun->GetComponent<Probe>()->PieceRef);
  EXPECT_TRUE(log.Contains("[ERROR] Template Gun: Probe.PieceRef: the path Handle does not lead to a Piece; it stays empty"));
}

TEST_F(ReferenceWalk, AMalformedReferenceIsRefusedWhenTheTemplateIsRead) {
  // In order: path and name together, an empty path, a name that is not a string, an unknown key,
  // and a ref that is not a number. The node has id 1, so the fourth case fails for its extra key
  // and not for a missing id.
  const char* malformed[] = {
      R"({"path": "A", "name": "B"})", R"({"path": ""})", R"({"name": 3})", R"({"ref": 1, "path": "A", "depth": 2})",
      R"({"ref": "one", "path": "A"})",
  };
  for (const char* reference : malformed) {
    LogCapture log;
    const auto source =
        Parse("Odd", std::string(R"({"name": "Odd", "id": 1, "components": [{"type": "Probe", "fields": {"Target": )") +
                         reference + "}}]}");
    // A malformed reference costs only its own field; the template is still read.
    ASSERT_TRUE(source) << reference;
    EXPECT_TRUE(log.Contains("[Warning] Template Odd: node Odd: Probe.Target: expected a reference")) << reference;
    // Started after parsing, so the warning given there does not count against the build.
    LogCapture built;
    EXPECT_FALSE(source->Instantiate(world)->GetComponent<Probe>()->Target) << reference;
    EXPECT_TRUE(built.Lines().empty()) << reference;  // left out at reading: nothing more is said
  }
}

}  // namespace
