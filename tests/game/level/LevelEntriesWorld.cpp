/*
 * Builds the small scene that the level entry tests drive: a level object with LevelEntries, a
 * picture under it with its FLevelInfo, and an entries parent that the info points to. Tests place
 * entries under that parent, gather them through the info and hand it to LevelEntries, which takes
 * its lines from the pool made here. The pool is optional and has to be made before the restart
 * that should draw lines.
 */
#include "LevelEntriesWorld.h"

#include "common/Constants.h"
#include "services/GOPool.h"

namespace pigmenta::test {

LevelEntriesWorld::LevelEntriesWorld() {
  // Both types are registered before any use; the line template below names RecordingLink as text,
  // and its type has to be known by then.
  RegisterComponent<RecordingLink>();
  RegisterComponent<CountingEntry>();
  EXPECT_TRUE(library->AddJsonText("GO_Connection", R"({"format": "pigmenta-template", "version": 1, "root":
      {"name": "GO_Connection", "components": [{"type": "PoolObject"}, {"type": "RecordingLink"}]}})"));
  root = GameObject::Create("Level");
  entries = root->AddComponent<LevelEntries>();
  GameObject* picture = GameObject::Create("Picture", &root->GetTransform());
  info = picture->AddComponent<FLevelInfo>();
  entriesParent = GameObject::Create("Entries", &picture->GetTransform());
  info->EntriesTransform = entriesParent;
}

CountingEntry* LevelEntriesWorld::AddEntry(EntryType type, int32_t connectionIndex) {
  GameObject* object = world.CreateUnderConstruction("LE", &entriesParent->GetTransform());
  auto* entry = object->AddComponent<CountingEntry>();
  // Type and index are filled in before construction finishes, so the entry never goes live with
  // default data.
  entry->Info.Type = type;
  entry->Info.ConnectionIndex = connectionIndex;
  world.FinishConstruction(*object);
  return entry;
}

void LevelEntriesWorld::MakeLinePool(int32_t lines) {
  Pool pool;
  pool.Tag = std::string(Constants::OtherObjects::Connection);
  // The tag is also the template name, so the constant has to match the name registered in the
  // constructor.
  pool.Template = pool.Tag;
  pool.Size = lines;
  MakeManager({pool});
}

int LevelEntriesWorld::LinesInUse() {
  int inUse = 0;
  for (const Ref<GameObject>& ref : entries->Connections) {
    const GameObject* line = ref.Get();
    inUse += line && line->ActiveSelf() ? 1 : 0;
  }
  return inUse;
}

}  // namespace pigmenta::test
