// Script targets: a component by type, by its place among the active ones, or by a field's
// value, and the object one of its fields holds.
#include "app/TargetSelector.h"

#include <gtest/gtest.h>

#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace pigmenta {

// Offers a selector one field of each sort it is tried on: a text and a number to compare with,
// and an object to follow.
class SelectorProbe final : public Component {
  PG_COMPONENT(SelectorProbe)
 public:
  std::string Kind;
  int32_t Count = 0;
  Ref<GameObject> Held;
};
PG_REFLECT(SelectorProbe, PG_FIELD(Kind), PG_FIELD(Count), PG_FIELD(Held))

namespace {

class TargetSelectorTest : public ::testing::Test {
 protected:
  TargetSelectorTest() {
    // Two probes share a kind to show that the first match wins. The last one is made inactive, so
    // just places 0 to 2 can be picked and [3] finds nothing.
    const char* kinds[] = {"A", "Shell_Fan", "Shell_Fan", "Hidden"};
    for (int i = 0; i < 4; ++i) {
      GameObject* object = world.CreateObject(std::string("Probe") + std::to_string(i));
      auto* probe = object->AddComponent<SelectorProbe>();
      probe->Kind = kinds[i];
      probe->Count = i;
      probe->Held = world.CreateObject(std::string("Held") + std::to_string(i));
      if (i == 3) object->SetActive(false);
    }
  }
  /// The name of the object `text` selects, or "" with the reason kept in `why`.
  std::string Select(std::string_view text) {
    // Cleared first, so that a reason found afterwards belongs to this text and not to the one
    // before.
    why.clear();
    const std::optional<TargetSelector> selector = TargetSelector::Parse(text, why);
    // Text that does not parse never reaches the world; either way the failing step puts its
    // reason in `why`.
    const GameObject* object = selector ? selector->FindObject(world, why) : nullptr;
    return object ? object->Name() : std::string();
  }
  World world;
  std::string why;
};

// [Kind=Shell_Fan] fits Probe1 and Probe2 and gives Probe1. With .Held added, the result is the
// object in that probe's field, Held1, and not the probe's own object.
TEST_F(TargetSelectorTest, PicksByPlaceOrByAFieldValue) {
  const std::pair<const char*, const char*> cases[] = {
      {"SelectorProbe", "Probe0"},
      {"SelectorProbe[1]", "Probe1"},
      {"SelectorProbe[2].Held", "Held2"},
      {"SelectorProbe[Kind=Shell_Fan]", "Probe1"},
      {"SelectorProbe[Kind=Shell_Fan].Held", "Held1"},
      {"SelectorProbe[Count=2]", "Probe2"},
      {"SelectorProbe[Kind=Hidden]", ""},  // inactive components are never picked
      {"SelectorProbe[3]", ""},
      {"SelectorProbe[Kind=B]", ""},
      {"SelectorProbe.Nothing", ""},
      {"Unknown[0]", ""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(Select(text), expected) << text;
    if (std::string(expected).empty()) {
      EXPECT_FALSE(why.empty()) << text;
    }
  }
}

TEST_F(TargetSelectorTest, RefusesMalformedSelectors) {
  for (const char* text : {"", "[0]", "SelectorProbe[", "SelectorProbe[x]", "SelectorProbe[-1]", "SelectorProbe[=A]",
                           "SelectorProbe[0]x", "SelectorProbe.", "SelectorProbe[]"}) {
    // A new string for each text, so an earlier refusal cannot supply the reason.
    std::string reason;
    EXPECT_FALSE(TargetSelector::Parse(text, reason)) << text;
    EXPECT_FALSE(reason.empty()) << text;
  }
}

}  // namespace
}  // namespace pigmenta
