/*
 * Builds levels out of the shipped entry templates for tests to play in. The constructor registers
 * the templates and makes a level with an empty entries parent, and each placement adds a child
 * there from a small template written on the spot. A run gathers those children, so pools and
 * placements have to exist before it starts. Shells and damage areas are taken from the same pool
 * manager and act only as the test advances time.
 */
#include "EntriesTestWorld.h"

#include <fstream>
#include <sstream>

#include "engine/ui/SpriteField.h"
#include "level/damage/GamePhysicsLayers.h"
#include "services/PoolObject.h"

namespace pigmenta::test {
namespace {

// A file that cannot be opened gives an empty text here without an error of its own.
std::string ShippedTemplate(std::string_view name) {
  std::ifstream file(std::string(PIGMENTA_SOURCE_DIR) + "/content/templates/" + std::string(name) + ".json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The result is used as the suffix of the "LE_" template, as the component type and as the Type
// field, so it has to match all three spellings. A type without a case gives "NONE", and the
// constructor registers no "LE_NONE".
std::string KindName(EntryType type) {
  switch (type) {
    case EntryType::Bonus: return "Bonus";
    case EntryType::Glue: return "Glue";
    case EntryType::Portal: return "Portal";
    case EntryType::BounceBar: return "BounceBar";
    case EntryType::C4: return "C4";
    default: return "NONE";
  }
}

}  // namespace

EntriesTestWorld::EntriesTestWorld() {
  EXPECT_TRUE(UIComponentFieldsRegistered());
  ApplyGamePhysicsLayers(physics);
  for (const char* name : {"LE_Bonus", "LE_Glue", "LE_Portal", "LE_BounceBar", "LE_C4", "LE_C4Dropped", "GO_Connection"}) {
    EXPECT_TRUE(library->AddJsonText(name, ShippedTemplate(name))) << name;
  }
  // The shells' world has a bare damage circle; charges need the real one, on its layer.
  EXPECT_TRUE(library->AddJsonText("GO_DamageShipped", ShippedTemplate("GO_Damage")));
  level = GameObject::Create("Level");
  entries = level->AddComponent<LevelEntries>();
  GameObject* picture = GameObject::Create("Picture", &level->GetTransform());
  info = picture->AddComponent<FLevelInfo>();
  entriesParent = GameObject::Create("Entries", &picture->GetTransform());
  info->EntriesTransform = entriesParent;
}

void EntriesTestWorld::MakeEntryPools() {
  // The list of pools is filled while the object is still under construction, so it is complete
  // when FinishConstruction runs.
  GameObject* object = world.CreateUnderConstruction("TheObjectPool");
  auto* manager = object->AddComponent<TheObjectPool>();
  manager->Pools.push_back({"Shell_Bomb", "Shell_Bomb", 4, Pool::ResizePolicy::GROW});
  // The tag stays "GO_Damage", so code asking for that tag gets the shipped area without knowing
  // of the second template.
  manager->Pools.push_back({"GO_Damage", "GO_DamageShipped", 4, Pool::ResizePolicy::GROW});
  for (const char* tag : {"VFX_ColdExplosion", "GO_Connection"}) {
    manager->Pools.push_back({tag, tag, 4, Pool::ResizePolicy::GROW});
  }
  // Dropped charges have a template of their own. Placed ones are instantiated from the library,
  // so they take nothing from this pool's two.
  manager->Pools.push_back({"LE_C4", "LE_C4Dropped", 2, Pool::ResizePolicy::LIMIT});
  world.FinishConstruction(*object);
}

GameObject* EntriesTestWorld::PlaceObject(Vec2 position, Vec2 size, const LevelEntryInfo& entryInfo, float degrees) {
  const std::string kind = KindName(entryInfo.Type);
  // The running number gives each placement its own template name, so two entries of one kind
  // don't collide in the library.
  const std::string name = "Placed_" + std::to_string(placed_++);
  std::ostringstream node;
  // A charge at (-3, 0) sized 0.8 by 0.8 becomes a root named "LE_C4" with position [-3, 0, 0] and
  // scale [0.8, 0.8, 1], and its Info overrides the template's.
  node << R"({"format": "pigmenta-template", "version": 1, "root": {"name": "LE_)" << kind << R"(", "template": "LE_)"
       << kind << R"(", "position": [)" << position.x << ", " << position.y << R"(, 0], "scale": [)" << size.x << ", "
       << size.y << R"(, 1], "rotation": [0, 0, )" << degrees << R"(], "components": [{"type": ")" << kind
       << R"(", "fields": {"Info": {"Type": ")" << kind << R"(", "ShellType": ")" << ToString(entryInfo.ShellType)
       << R"(", "ResType": ")" << ToString(entryInfo.ResType) << R"(", "AdditionalInt": )" << entryInfo.AdditionalInt
       << R"(, "ConnectionIndex": )" << entryInfo.ConnectionIndex << "}}}]}}";
  EXPECT_TRUE(library->AddJsonText(name, node.str())) << node.str();
  return library->Instantiate(name, world, &entriesParent->GetTransform());
}

// The entries are gathered first because Restart works from the info. Calling this again on the
// same level is a retry.
void EntriesTestWorld::StartRun() {
  info->InitEntriesData();
  entries->Restart(info);
  entries->Appear();
  Advance(0.8);
}

Shell* EntriesTestWorld::Fire(Vec2 from, Vec2 direction, float fraction) {
  GameObject* object = TheObjectPool::Get("Shell_Bomb", Vec3(from, 0.0f), Quat(1, 0, 0, 0));
  Shell* shell = &Required<Shell>(object);
  shell->Launch(direction, fraction);
  return shell;
}

GameObject* EntriesTestWorld::Blast(Vec2 at) { return TheObjectPool::Get("GO_Damage", Vec3(at, 0.0f), Quat(1, 0, 0, 0)); }

}  // namespace pigmenta::test
