// Live components through their registered type: creation by name, dumps, one-field
// reads and writes, and the object a reference field leads to.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/reflect/ComponentFields.h"
#include "engine/scene/World.h"

namespace {

using namespace pigmenta;

class Button : public Component {
  PG_COMPONENT(Button)
 public:
  bool Interactable = true;
};
PG_REFLECT(Button, PG_FIELD(Interactable))

class TermsPanel : public Component {
  PG_COMPONENT(TermsPanel)
 public:
  Ref<Button> AcceptButton;
  Ref<GameObject> Backdrop;
  Color Tint = Color::White();
  int Shown = 0;
};
PG_REFLECT(TermsPanel, PG_FIELD(AcceptButton), PG_FIELD(Backdrop), PG_FIELD(Tint), PG_FIELD(Shown))

class Unlisted : public Component {
  // With no PG_REFLECT line the type stays out of the registry: it can be added to an object, but
  // it cannot be found by name and its dump is empty.
  PG_COMPONENT(Unlisted)
};

namespace other {
// Shares its short name with the registered Button above, to provoke a name clash in the registry.
class Button : public Component {
  PG_COMPONENT(Button)
};
}  // namespace other

// Each test starts with the tree Canvas/TermsPanel/Accept. The panel's AcceptButton points at the
// button on Accept, and Backdrop is left empty so that both states of a reference can be checked.
class ComponentFields : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = world.CreateObject("Canvas");
    GameObject* panelObject = world.CreateObject("TermsPanel", &canvas->GetTransform());
    GameObject* accept = world.CreateObject("Accept", &panelObject->GetTransform());
    button = accept->AddComponent<Button>();
    panel = panelObject->AddComponent<TermsPanel>();
    panel->AcceptButton = button;
  }
  World world;
  GameObject* canvas = nullptr;
  Button* button = nullptr;
  TermsPanel* panel = nullptr;
};

TEST_F(ComponentFields, RegisteredTypesAreFoundByNameAndCreateTheirComponent) {
  const ComponentType* type = ComponentRegistry::Find("TermsPanel");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->fields, &TypeInfoOf<TermsPanel>());
  GameObject* object = world.CreateObject("Made");
  // Attaching through the registry entry must give the same component that a typed lookup on the
  // object finds.
  Component* made = type->attach(*object);
  EXPECT_EQ(made, object->GetComponent<TermsPanel>());
  EXPECT_EQ(ComponentRegistry::Of(*made), type);
  EXPECT_EQ(ComponentRegistry::Find("Unlisted"), nullptr);
}

TEST_F(ComponentFields, SecondClassUnderATakenNameIsRefused) {
  LogCapture log;
  EXPECT_FALSE(RegisterComponent<other::Button>());
  EXPECT_TRUE(log.Contains("[ERROR] Component type Button is registered twice by different classes"));
  EXPECT_EQ(ComponentRegistry::Find("Button")->fields, &TypeInfoOf<Button>());
  GameObject* object = world.CreateObject("Impostor");
  // The refused class can still be added as a component, but it gets no fields. Matching by name
  // alone would wrongly hand it the first Button's field list.
  EXPECT_EQ(FieldsOf(*object->AddComponent<other::Button>()), nullptr);
}

TEST_F(ComponentFields, DumpWritesFieldsWithReferencesAsPaths) {
  // The cast hides the static type, so the dump has to find the fields through the registry.
  const Json dump = ToJson(*static_cast<Component*>(panel));
  EXPECT_EQ(dump["AcceptButton"], "Canvas/TermsPanel/Accept");
  EXPECT_TRUE(dump["Backdrop"].is_null());
  EXPECT_EQ(dump["Tint"], "#FFFFFFFF");
  EXPECT_EQ(dump["Shown"], 0);
  GameObject* object = world.CreateObject("Bare");
  EXPECT_EQ(ToJson(*static_cast<Component*>(object->AddComponent<Unlisted>())), Json::object());
}

TEST_F(ComponentFields, OneFieldReadsAndWrites) {
  EXPECT_EQ(ReadField(*panel, "Shown"), Json(0));
  EXPECT_FALSE(ReadField(*panel, "Missing").has_value());

  EXPECT_TRUE(WriteField(*panel, "Tint", "#00FF00"));
  // The text gave no alpha, so it is filled in as 1.
  EXPECT_EQ(panel->Tint, (Color{0, 1, 0, 1}));
  LogCapture log;
  EXPECT_FALSE(WriteField(*panel, "Shown", "many"));
  EXPECT_EQ(panel->Shown, 0);
  EXPECT_TRUE(log.Contains("[Warning] Canvas/TermsPanel: TermsPanel.Shown: expected a whole number"));
  // A reference given by ID cannot be written this way, and the refusal must leave the old target
  // in place.
  EXPECT_FALSE(WriteField(*panel, "AcceptButton", Json{{"ref", 1}}));
  EXPECT_EQ(panel->AcceptButton.Get(), button);
  EXPECT_FALSE(WriteField(*panel, "Missing", 1));
}

TEST_F(ComponentFields, FieldObjectFollowsReferencesForAutomation) {
  EXPECT_EQ(FieldObject(*panel, "AcceptButton"), &button->GetGameObject());
  EXPECT_EQ(FieldObject(*panel, "Backdrop"), nullptr);
  panel->Backdrop = canvas;
  EXPECT_EQ(FieldObject(*panel, "Backdrop"), canvas);
  // A field that is not a reference gives null, just like an empty reference, so callers cannot
  // tell the two apart by the result.
  EXPECT_EQ(FieldObject(*panel, "Tint"), nullptr);
  // Destroying the target must make the reference read as empty rather than lead to a dead object.
  world.DestroyImmediate(&button->GetGameObject());
  EXPECT_EQ(FieldObject(*panel, "AcceptButton"), nullptr);
}

}  // namespace
