// A scene checks its required wiring once, as it is built: each empty required reference is
// one error line naming the template, the object and the field, before any hook runs.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/RequiredReferences.h"
#include "engine/template/SceneFromTemplate.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/template/TemplateTestComponents.h"

namespace {

using namespace pigmenta;
using fixtures::Parse;
using fixtures::Wired;

class RequiredReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    // The nested template leaves its required part to whoever uses it.
    library.Add(Parse("Mount", R"({"name": "Mount", "components": [{"type": "Wired"}],
        "children": [{"name": "Socket", "components": [{"type": "Piece"}]}]})"));
  }
  World world;
  TemplateLibrary library;
};

TEST_F(RequiredReferences, ASceneThatWiresEverythingSaysNothing) {
  library.Add(Parse("Full", R"({"name": "Full", "children": [
      {"template": "Mount", "id": 1, "components": [{"type": "Wired", "fields": {"Part": {"ref": 1, "path": "Socket"}}}]}]})"));
  world.RegisterScene("Full", SceneFromTemplate(library, "Full"));
  LogCapture log;
  ASSERT_TRUE(world.LoadSceneNow("Full"));
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(world.Roots()[0]->GetComponent<Wired>()->Part);
}

TEST_F(RequiredReferences, AnEmptyRequiredReferenceIsOneLineNamingTemplateObjectAndField) {
  library.Add(Parse("Bare", R"({"name": "Bare", "children": [{"name": "Rack", "children": [{"template": "Mount"}]},
      {"name": "Loose", "active": false, "components": [{"type": "Wired"}]}]})"));
  world.RegisterScene("Bare", SceneFromTemplate(library, "Bare"));
  LogCapture log;
  ASSERT_TRUE(world.LoadSceneNow("Bare"));
  EXPECT_EQ(log.Count("is required and not wired"), 2);
  EXPECT_TRUE(log.Contains("[ERROR] Template Bare: Rack/Mount: Wired.Part is required and not wired"));
  EXPECT_TRUE(log.Contains("[ERROR] Template Bare: Loose: Wired.Part is required and not wired"));  // inactive too
  EXPECT_FALSE(log.Contains("Spare"));  // an optional reference may stay empty
}

TEST_F(RequiredReferences, ATemplateBuiltOnItsOwnLeavesItsRequirementsToItsUser) {
  LogCapture log;
  ASSERT_NE(library.Instantiate("Mount", world), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(CheckRequiredReferences("Mount", world.Roots()), 1);  // what a scene of it would say
}

}  // namespace
