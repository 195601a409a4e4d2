// Instantiate of a live object: a deep copy whose internal references lead to the copies
// and whose external ones stay, built with the template rules; and the capture round trip.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/Instantiate.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateCapture.h"
#include "engine/template/TemplateTestComponents.h"

namespace {

using namespace pigmenta;
using fixtures::Hidden;
using fixtures::HookLog;
using fixtures::Piece;
using fixtures::Plain;
using fixtures::Probe;

// Builds a small live tree, copies it with Instantiate or writes it out with CaptureTemplate, and
// compares the result with the source. SetUp makes the tree under original together with a
// separate object, outside, so that the probe's references cover the cases that matter: into the
// tree, out of it, to itself and to nothing. The tests then look at the copied values and
// references, the order of the hooks, components that cannot be copied in full, and the trip
// through the template format.
class InstantiateLive : public ::testing::Test {
 protected:
  void SetUp() override {
    outside = world.CreateObject("Outside");
    outsidePiece = outside->AddComponent<Piece>();
    original = world.CreateObject("Shell_Bomb");
    original->SetTag("Shell");
    original->SetLayer(10);
    original->GetTransform().SetLocal({1, 2, 0}, RotationZ(45), {2, 2, 1});
    body = world.CreateObject("Body", &original->GetTransform());
    bodyPiece = body->AddComponent<Piece>();
    bodyPiece->PieceIndex = 12;
    bodyPiece->PolygonColor = Color{1, 0.5f, 0, 1};
    bodyPiece->Vertices = {{0, 0}, {1, 0}, {0, 1}};
    // The last argument makes Spare inactive. It is the second child and nothing refers to it,
    // which the capture test relies on when it looks for ids.
    world.CreateObject("Spare", &original->GetTransform(), false);
    probe = original->AddComponent<Probe>();
    probe->Value = 3;
    probe->Label = "bomb";
    probe->Target = body;
    probe->PieceRef = outsidePiece;
    // A list with a reference to the root, one to the outside and an empty one: the copy must keep
    // all three places, with only the first one changed.
    probe->Targets = {original, outside, nullptr};
    probe->Other = probe;
    probe->SetEnabled(false);
    // Building the tree runs hooks too. Clearing here, as the last step, leaves the log to what a
    // test does itself.
    HookLog().clear();
  }

  World world;
  GameObject* outside = nullptr;
  Piece* outsidePiece = nullptr;
  GameObject* original = nullptr;
  GameObject* body = nullptr;
  Piece* bodyPiece = nullptr;
  Probe* probe = nullptr;
};

TEST_F(InstantiateLive, CopiesTheSubtreeAndRemapsOnlyInternalReferences) {
  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->Name(), "Shell_Bomb");
  EXPECT_EQ(copy->Tag(), "Shell");
  EXPECT_EQ(copy->Layer(), 10);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(copy->GetTransform().LocalScale(), Vec3(2, 2, 1));
  // The angle is read back from a stored rotation, so it is compared with a tolerance, unlike the
  // position and scale.
  EXPECT_NEAR(copy->GetTransform().LocalEulerAngles().z, 45.0f, 1e-3);
  ASSERT_EQ(copy->GetTransform().ChildCount(), 2);
  GameObject& copyBody = copy->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_FALSE(copy->GetTransform().GetChild(1)->GetGameObject().ActiveSelf());

  const auto* piece = copyBody.GetComponent<Piece>();
  ASSERT_NE(piece, nullptr);
  // The copy has a component of its own. Equal values alone would also hold if both objects shared
  // one.
  EXPECT_NE(piece, bodyPiece);
  EXPECT_EQ(piece->PieceIndex, 12);
  EXPECT_EQ(piece->PolygonColor, bodyPiece->PolygonColor);
  EXPECT_EQ(piece->Vertices, bodyPiece->Vertices);

  const auto* copyProbe = copy->GetComponent<Probe>();
  ASSERT_NE(copyProbe, nullptr);
  EXPECT_FALSE(copyProbe->Enabled());
  EXPECT_EQ(copyProbe->Label, "bomb");
  EXPECT_EQ(copyProbe->Target.Get(), &copyBody);          // inside: the copy's body
  EXPECT_EQ(copyProbe->PieceRef.Get(), outsidePiece);     // outside: kept
  EXPECT_EQ(copyProbe->Other.Get(), copyProbe);           // itself: the copy
  ASSERT_EQ(copyProbe->Targets.size(), 3u);
  EXPECT_EQ(copyProbe->Targets[0].Get(), copy);
  EXPECT_EQ(copyProbe->Targets[1].Get(), outside);
  EXPECT_FALSE(copyProbe->Targets[2]);
  EXPECT_EQ(probe->Target.Get(), body);  // the original is untouched
}

TEST_F(InstantiateLive, CopyHooksSeeTheirFieldsAndRunParentFirst) {
  // SetUp left the probe disabled, and a copy takes that over, so without this line no Enable
  // entry would come from the copied probe. The log is cleared afterwards to drop what enabling
  // the original adds.
  probe->SetEnabled(true);
  HookLog().clear();
  GameObject* parent = world.CreateObject("Parent");
  // The given position replaces the original's own (1, 2, 0), so y ends at 5 and not at 2.
  GameObject* copy = Instantiate(*original, &parent->GetTransform(), Vec3(0, 5, 0));
  // The value and the target in the first Awake entry show that the fields were filled before the
  // hook ran. Both entries of the parent's probe come before those of the child's piece, and Spare
  // adds none because it has no components.
  const std::vector<std::string> expected = {"Awake Probe Shell_Bomb value=3 target=Body", "Enable Probe Shell_Bomb",
                                             "Awake Piece Body", "Enable Piece Body"};
  EXPECT_EQ(HookLog(), expected);
  EXPECT_NEAR(copy->GetTransform().Position().y, 5.0f, 1e-5);
  EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
}

TEST_F(InstantiateLive, UnreflectedComponentsStartFromDefaultsAndUnregisteredOnesAreLeftOut) {
  // The 5 is set on the original only. Plain has no reflected fields to carry it over, so each
  // copy must show the default 0.
  original->AddComponent<Plain>()->count = 5;
  original->AddComponent<Hidden>();
  LogCapture log;
  GameObject* first = Instantiate(*original);
  GameObject* second = Instantiate(*original);
  // Two copies are made but each line is expected once: the notice is not repeated for every copy.
  EXPECT_EQ(log.Count("Component Plain has no reflected fields: its copies start from defaults"), 1);
  EXPECT_EQ(log.Count("Component Hidden is not registered: copies leave it out"), 1);
  for (GameObject* copy : {first, second}) {
    ASSERT_NE(copy->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Plain>()->count, 0);
    EXPECT_EQ(copy->GetComponent<Hidden>(), nullptr);
  }
}

TEST_F(InstantiateLive, CaptureWritesTheTemplateFormatAndReadsBackAsTheSameTree) {
  const Json document = CaptureTemplate(*original);
  EXPECT_EQ(document["format"], "pigmenta-template");
  const Json& root = document["root"];
  EXPECT_EQ(root["name"], "Shell_Bomb");
  // Ids go only to what is referenced: the root, the body and the probe, not the spare.
  EXPECT_TRUE(root.contains("id"));
  EXPECT_TRUE(root["children"][0].contains("id"));
  EXPECT_FALSE(root["children"][1].contains("id"));
  EXPECT_EQ(root["children"][1]["active"], false);
  const Json& probeEntry = root["components"][0];
  EXPECT_EQ(probeEntry["type"], "Probe");
  EXPECT_TRUE(probeEntry.contains("id"));
  EXPECT_EQ(probeEntry["enabled"], false);
  EXPECT_TRUE(probeEntry["fields"]["PieceRef"].is_null());  // outside the capture
  // A colour that eight bits cannot hold is written exactly.
  EXPECT_EQ(root["children"][0]["components"][0]["fields"]["PolygonColor"], Json::parse("[1.0, 0.5, 0.0, 1.0]"));

  // Going through text and not handing over the Json value also checks that the document survives
  // being written and parsed.
  const auto parsed = Template::FromJsonText("Shell_Bomb", document.dump(2));
  ASSERT_NE(parsed, nullptr);
  GameObject* copy = parsed->Instantiate(world);
  // Capturing the copy must give the same document again, ids included, so ids have to be handed
  // out in a repeatable way. The references to outside were already empty in the first capture and
  // so do not upset the comparison.
  EXPECT_EQ(CaptureTemplate(*copy), document);
}

}  // namespace
