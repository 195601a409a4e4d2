// Validation of template documents: what makes a document unusable, and what a bad node,
// component or field costs (its line, and the default in its place).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateTestComponents.h"

namespace {

using namespace pigmenta;
using fixtures::Piece;
using fixtures::Probe;

// Wraps one node's JSON as the root of an otherwise valid version 1 document, so a case varies
// only its node. The text is joined, not parsed, so faults in the node reach the parser unchanged.
std::string Document(const std::string& root) {
  return R"({"format": "pigmenta-template", "version": 1, "root": )" + root + "}";
}

TEST(TemplateParse, UnusableDocumentsGiveNoTemplateAndSayWhy) {
  struct Case {
    std::string text;
    const char* line;
  };
  // The first text stops after a comma, so it fails as JSON before its format is looked at. The
  // second is valid JSON of the wrong kind. The last has a sound envelope, but its only node is
  // the root; with that left out there is nothing to build, so a fault that costs a child only its
  // place costs the root the whole document.
  const Case cases[] = {
      {R"({"format": "pigmenta-template", "version": 1, "root": {"name": "A", )", "[ERROR] Template T: not valid JSON"},
      {"[1, 2]", "[ERROR] Template T: not a pigmenta-template document"},
      {R"({"format": "other", "version": 1, "root": {"name": "A"}})", "not a pigmenta-template document"},
      {R"({"format": "pigmenta-template", "version": 2, "root": {"name": "A"}})",
       "[ERROR] Template T: version 2 is not supported"},
      {R"({"format": "pigmenta-template", "version": 1})", "[ERROR] Template T: has no root node"},
      {Document(R"({"id": 3})"), "[ERROR] Template T: node [0] has no name; it is left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh capture for each case. Two cases expect the same "not a pigmenta-template document"
    // text, so with a shared log the second of them could pass on the first one's line.
    LogCapture log;
    EXPECT_EQ(Template::FromJsonText("T", c.text), nullptr);
    EXPECT_TRUE(log.Contains(c.line)) << (log.Lines().empty() ? "" : log.Lines()[0]);
  }
  LogCapture log;
  // In CBOR 0xff is the "break" code that closes an indefinite-length item, so it cannot begin a
  // document.
  const uint8_t garbage[] = {0xff, 0x00, 0x13};
  EXPECT_EQ(Template::FromCbor("T", garbage), nullptr);
  EXPECT_TRUE(log.Contains("[ERROR] Template T: not a valid CBOR document"));
}

// A damaged picture template (CBOR) must fail with its line, never abort or overflow the
// stack: a field value nested a hundred thousand deep, an array declaring more members than
// memory holds.
TEST(TemplateParse, HostileCborIsRefusedWithItsLine) {
  // An intact document in CBOR form, used as the control: it must load, so that a refusal below
  // cannot mean that FromCbor refuses everything.
  const std::vector<uint8_t> head = nlohmann::json::to_cbor(nlohmann::json::parse(Document(R"({"name": "A"})")));
  std::vector<uint8_t> deep = {0xa3};  // a map of three: format, version, root
  // Appends a CBOR text string in its short form, where the low five bits of the first byte hold
  // the length: "root" becomes 0x64 and four characters. This form reaches 23 bytes; a longer name
  // would need a separate length byte.
  const auto key = [&deep](const std::string& name) {
    deep.push_back(static_cast<uint8_t>(0x60 + name.size()));
    deep.insert(deep.end(), name.begin(), name.end());
  };
  key("format");
  // The same short string header, written out for the 17 characters of "pigmenta-template": 0x60 +
  // 17 = 0x71.
  deep.push_back(0x71);
  for (const char c : std::string("pigmenta-template")) deep.push_back(static_cast<uint8_t>(c));
  key("version");
  deep.push_back(0x01);
  key("root");
  // Copied after the "root" key and before any value, so both documents share a sound beginning
  // and differ only in what stands as the root.
  std::vector<uint8_t> huge = deep;
  // Each 0x81 opens an array of one element, and the 0x00 after them is the innermost value. The
  // encoding is complete and well formed, so depth is the only ground for refusing it.
  deep.insert(deep.end(), 100000, 0x81);
  deep.push_back(0x00);
  // 0x9b announces an array whose count is in the next eight bytes, here 2^63 - 1, and the data
  // ends right there. Reserving room by the declared count would fail before the first element is
  // read.
  huge.insert(huge.end(), {0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff});
  ASSERT_NE(Template::FromCbor("T", head), nullptr);
  for (const std::vector<uint8_t>* bytes : {&deep, &huge}) {
    LogCapture log;
    EXPECT_EQ(Template::FromCbor("T", *bytes), nullptr);
    EXPECT_TRUE(log.Contains("[ERROR] Template T: not a valid CBOR document"));
  }
}

TEST(TemplateParse, BadNodeMembersAreErrorsAndTakeTheirDefaults) {
  LogCapture log;
  const auto source = Template::FromJsonText("T", Document(R"({"name": "Root", "children": [
      {"name": "A", "layer": 40, "active": "yes", "tag": 3, "position": [1, 2], "rotation": "up", "id": "x"},
      {"id": 7},
      5,
      {"name": "B", "id": 9, "children": [{"name": "C", "id": 9}], "components": {"type": "Piece"}}]})"));
  // Every fault in this document lies below the root, so the template must still exist.
  ASSERT_NE(source, nullptr);
  // A node with a name is reported by its path, one without by its position among its siblings:
  // [1] is the object that has only an id, [2] the bare number 5. Only the presence of each line
  // is checked, not the order.
  const char* lines[] = {
      "[ERROR] Template T: node Root/A: layer 40 is outside 0..31; 0 is used",
      "[ERROR] Template T: node Root/A: \"active\" must be true or false; true is used",
      "[ERROR] Template T: node Root/A: \"tag\" must be a string; Untagged is used",
      "[ERROR] Template T: node Root/A: \"position\" must be [x, y, z]; the default is used",
      "[ERROR] Template T: node Root/A: \"rotation\" must be [x, y, z]; the default is used",
      "[ERROR] Template T: node Root/A: \"id\" must be a whole number; \"x\" is ignored",
      "[ERROR] Template T: node Root/[1] has no name; it is left out",
      "[ERROR] Template T: node Root/[2] is not an object; it is left out",
      "[ERROR] Template T: id 9 is used twice; the first keeps it",
      "[ERROR] Template T: node Root/B: \"components\" must be a list; they are left out",
  };
  for (const char* line : lines) EXPECT_TRUE(log.Contains(line)) << line;

  World world;
  GameObject* root = source->Instantiate(world);
  // Four entries were listed and two are left out, so A and B remain. C does not count here, as it
  // hangs below B.
  ASSERT_EQ(root->GetTransform().ChildCount(), 2);
  GameObject& a = root->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(a.Layer(), 0);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_EQ(a.Tag(), "Untagged");
  // The two numbers given for the position are not used in part; the whole vector falls back to
  // its default.
  EXPECT_EQ(a.GetTransform().LocalPosition(), Vec3(0.0f));
}

TEST(TemplateParse, NodeLeftOutTakesItsSubtreeAndEverythingSaidAboutIt) {
  LogCapture log;
  // Children come before the (missing) name, as in documents nlohmann::json writes.
  const auto source = Template::FromJsonText("T", Document(R"({"name": "Root",
      "components": [{"type": "Probe", "fields": {"Target": {"ref": 5}}}],
      "children": [
        {"children": [{"name": "Deep", "id": 5, "layer": 99, "components": [{"type": "Piece"}]}], "id": 4},
        {"name": "Kept", "components": [{"type": "Piece", "fields": {"PieceIndex": 2}}]}]})"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(log.Contains("[ERROR] Template T: node Root/[0] has no name; it is left out"));
  // Deep's layer is out of range, and it is read before its parent turns out to have no name. A
  // complaint about a node that is not in the template would mislead, so it must not appear.
  EXPECT_FALSE(log.Contains("layer 99"));
  // Id 5 belonged to Deep, which went with its parent, so the reference has to be checked against
  // the nodes that were kept, not against the ids seen while reading.
  EXPECT_TRUE(log.Contains("Probe.Target refers to id 5, which is not in the template"));
  World world;
  GameObject* root = source->Instantiate(world);
  ASSERT_EQ(root->GetTransform().ChildCount(), 1);
  GameObject& kept = root->GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(kept.Name(), "Kept");
  EXPECT_EQ(kept.GetComponent<Piece>()->PieceIndex, 2);
}

TEST(TemplateParse, RepeatedListsAndRunawayDepthAreRefused) {
  std::string deep = R"({"name": "N"})";
  // Each pass wraps the text so far in one more node, so 300 passes around the innermost node make
  // a chain of 301.
  for (int i = 0; i < 300; ++i) deep = R"({"name": "N", "children": [)" + deep + "]}";
  LogCapture log;
  const auto source = Template::FromJsonText("T", Document(deep));
  ASSERT_NE(source, nullptr);
  // Exactly one line: the node at the limit is reported, and the ones below it go with it in
  // silence.
  EXPECT_EQ(log.Count("is deeper than 256 levels; it is left out"), 1);
  // The root and 256 levels below it stay; the other 44 nodes of the chain are cut.
  EXPECT_EQ(source->NodeCount(), 257u);

  const auto repeated = Template::FromJsonText(
      "T", Document(R"({"name": "R", "children": [{"name": "A"}], "children": [{"name": "B"}]})"));
  ASSERT_NE(repeated, nullptr);
  // The count of 2 below would also fit R with B, so this line is what shows that the first list
  // was kept. Merging both lists would give 3.
  EXPECT_TRUE(log.Contains("[ERROR] Template T: node R: \"children\" appears twice; the second is left out"));
  EXPECT_EQ(repeated->NodeCount(), 2u);
}

TEST(TemplateParse, ComponentsAndFieldsOfTheWrongShape) {
  LogCapture log;
  const auto source = Template::FromJsonText("T", Document(R"({"name": "Root", "components": [
      {"type": "Laser"},
      {"fields": {}},
      {"type": "Hidden"},
      {"type": "Piece", "enabled": 1, "fields": {"PieceIndex": "four", "MinArea": 2, "Colour": "#FFFFFF",
                                                 "Vertices": [[0, 0], [1]]}},
      {"type": "Probe", "fields": [1]}]})"));
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(log.Contains("[Warning] Template T: node Root: component type Laser is not known; it is left out"));
  // Hidden exists as a C++ class but is never registered, so to a template it is as unknown as
  // Laser.
  EXPECT_TRUE(log.Contains("[Warning] Template T: node Root: component type Hidden is not known; it is left out"));
  EXPECT_TRUE(log.Contains("[ERROR] Template T: node Root: component 1 has no \"type\"; it is left out"));
  EXPECT_TRUE(log.Contains("[ERROR] Template T: node Root: Piece \"enabled\" must be true or false"));
  EXPECT_TRUE(log.Contains("[Warning] Template T: node Root: Piece.PieceIndex: expected a whole number"));
  EXPECT_TRUE(log.Contains("[Warning] Template T: node Root: Piece.Vertices[1]: expected an array of 2 numbers"));
  EXPECT_TRUE(log.Contains("[ERROR] Template T: node Root: Probe \"fields\" must be an object"));
  EXPECT_FALSE(log.Contains("Colour"));  // unknown field names are ignored quietly
  // Two unknown types, one missing type, three faults in Piece and one in Probe make seven. The
  // exact count also catches a fault reported twice, or a complaint not listed above.
  EXPECT_EQ(log.Lines().size(), 7u);

  World world;
  // Drops the lines from parsing, so the check after Instantiate sees only what instantiation
  // itself says.
  log.Clear();
  GameObject* root = source->Instantiate(world);
  EXPECT_TRUE(log.Lines().empty());  // everything was said once, while parsing
  // Piece and Probe stay in spite of their bad members: a wrong field costs that field, and a
  // wrong "fields" value costs the fields but not the component.
  ASSERT_EQ(root->Components().size(), 2u);
  const auto* piece = root->GetComponent<Piece>();
  EXPECT_EQ(piece->PieceIndex, 0);
  // The one good field among bad neighbours is still applied, in place of the default 0.5.
  EXPECT_FLOAT_EQ(piece->MinArea, 2.0f);
  // One bad element costs the whole list; the valid [0, 0] before it is not kept on its own.
  EXPECT_TRUE(piece->Vertices.empty());
  EXPECT_NE(root->GetComponent<Probe>(), nullptr);
}

}  // namespace
