// The entries of a level: gathered from the template in child order, registered per run,
// linked by ConnectionIndex (each pair once, a line only between two charges), grown in and
// shrunk away.

#include <gtest/gtest.h>

#include "LevelEntriesWorld.h"
#include "engine/core/Log.h"

namespace pigmenta::test {
namespace {

using LevelEntriesTest = LevelEntriesWorld;

TEST_F(LevelEntriesTest, InitEntriesDataKeepsChildOrderAndHidesOnlyEntries) {
  CountingEntry* first = AddEntry(EntryType::Glue);
  // The stray stands between the two entries, so the resulting list of first and second shows both
  // that it was skipped and that child order was kept.
  GameObject* stray = GameObject::Create("LE_Unknown", &entriesParent->GetTransform());
  CountingEntry* second = AddEntry(EntryType::C4);
  GameObject::Create("Nested", &first->GetTransform());  // grandchildren are not entries
  LogCapture capture;
  info->InitEntriesData();
  ASSERT_EQ(info->LevelEntries.size(), 2u);
  EXPECT_EQ(info->LevelEntries[0].Get(), first);
  EXPECT_EQ(info->LevelEntries[1].Get(), second);
  EXPECT_FALSE(first->GetGameObject().ActiveSelf());
  EXPECT_FALSE(second->GetGameObject().ActiveSelf());
  EXPECT_TRUE(stray->ActiveSelf());
  EXPECT_TRUE(capture.Contains("LE_Unknown has no level entry component"));

  // Appending instead of starting over would give 4. Without an entries parent the list likewise
  // ends up empty and does not keep the old entries.
  info->InitEntriesData();  // a second call starts a new list
  EXPECT_EQ(info->LevelEntries.size(), 2u);
  info->EntriesTransform = nullptr;
  info->InitEntriesData();
  EXPECT_TRUE(info->LevelEntries.empty());
}

TEST_F(LevelEntriesTest, EntriesAreLinkedByIndexOnceAndChargesGetALine) {
  struct Case {
    const char* name;
    std::vector<std::pair<EntryType, int32_t>> placed;
    std::vector<size_t> linksPerEntry;
    int lines;
  };
  // An index counts from 0 in child order and -1 names nobody; with two entries, 2 is already out
  // of range. A link is made on both sides even if only one entry names the other, and a pair that
  // names each other still gets one link per side. In the chain 0 names 1, 1 names 2 and 2 names
  // 0: three pairs, so each entry has two links and there are three lines.
  const Case cases[] = {
      {"charges naming each other", {{EntryType::C4, 1}, {EntryType::C4, 0}}, {1, 1}, 1},
      {"one charge names the other", {{EntryType::C4, -1}, {EntryType::C4, 0}}, {1, 1}, 1},
      {"portals are paired without a line", {{EntryType::Portal, 1}, {EntryType::Portal, 0}}, {1, 1}, 0},
      {"a charge and a portal", {{EntryType::C4, 1}, {EntryType::Portal, -1}}, {1, 1}, 0},
      {"index past the list", {{EntryType::C4, 2}, {EntryType::C4, -1}}, {0, 0}, 0},
      {"an entry naming itself", {{EntryType::C4, 0}, {EntryType::C4, -1}}, {0, 0}, 0},
      {"a chain of three", {{EntryType::C4, 1}, {EntryType::C4, 2}, {EntryType::C4, 0}}, {2, 2, 2}, 3},
  };
  // One pool serves all the cases. Together they draw 1 + 1 + 3 = 5 lines, so eight are enough
  // even if no line were used twice.
  MakeLinePool(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Walks a copy of the child list, because SetParent(nullptr) takes the child out of the
    // original during the loop.
    for (Transform* child : std::vector<Transform*>(entriesParent->GetTransform().Children())) {
      child->GetGameObject().SetActive(false);  // ends play: links emptied
      child->SetParent(nullptr);
    }
    std::vector<CountingEntry*> made;
    for (const auto& [type, index] : c.placed) made.push_back(AddEntry(type, index));
    info->InitEntriesData();
    // Read before Restart: the Restart(nullptr) that ends each case must have emptied the list of
    // the one before.
    const size_t linesBefore = entries->Connections.size();
    entries->Restart(info);
    ASSERT_EQ(entries->Entries.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i]->Connections.size(), c.linksPerEntry[i]) << i;
      // Restart leaves the entries at scale zero, the size from which Appear grows them.
      EXPECT_EQ(made[i]->GetTransform().LocalScale(), Vec3(0.0f));
    }
    EXPECT_EQ(entries->Connections.size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(linesBefore, 0u) << "Restart starts a fresh line list";
    for (const Ref<GameObject>& line : entries->Connections) {
      const GameObject* object = line.Get();
      ASSERT_NE(object, nullptr);
      const RecordingLink* link = object->GetComponent<RecordingLink>();
      ASSERT_NE(link, nullptr);
      // Every Init adds a pair to the line and nothing empties the record, so a size of 1 means
      // the line was initialised exactly once.
      EXPECT_EQ(link->joined.size(), 1u);
    }
    entries->Restart(nullptr);
  }
}

TEST_F(LevelEntriesTest, ARetryRelinksOnceWarnsAndDrawsANewLine) {
  MakeLinePool(4);
  CountingEntry* a = AddEntry(EntryType::C4, 1);
  CountingEntry* b = AddEntry(EntryType::C4, -1);
  info->InitEntriesData();
  entries->Restart(info);
  entries->Appear();
  GameObject* firstLine = entries->Connections.at(0).Get();
  LogCapture capture;
  // The entries keep their links across a retry, so this second Restart finds the pair joined,
  // warns and does not add it again. The line is drawn afresh all the same: still one in the list,
  // but another object.
  entries->Restart(info);
  EXPECT_TRUE(capture.Contains("Already connected? TODO???"));
  EXPECT_EQ(a->Connections.size(), 1u);
  EXPECT_EQ(b->Connections.size(), 1u);
  ASSERT_EQ(entries->Connections.size(), 1u);
  EXPECT_NE(entries->Connections[0].Get(), firstLine);
  EXPECT_EQ(a->restarts, 2);
  EXPECT_EQ(b->restarts, 2);
}

TEST_F(LevelEntriesTest, AnEmptyPoolOrALineWithoutItsComponentLinksWithoutALine) {
  CountingEntry* a = AddEntry(EntryType::C4, 1);
  AddEntry(EntryType::C4, -1);
  info->InitEntriesData();
  entries->Restart(info);  // no pool manager at all
  EXPECT_TRUE(entries->Connections.empty());
  EXPECT_EQ(a->Connections.size(), 1u);

  ASSERT_TRUE(library->AddJsonText("Bare", R"({"format": "pigmenta-template", "version": 1, "root":
      {"name": "Bare", "components": [{"type": "PoolObject"}]}})"));
  // The pool hands out an object that has no EntryLink to initialise. It must be returned, or each
  // restart would use up a line; the pool of one being full again shows that it was.
  MakeManager({Pool{.Tag = "GO_Connection", .Template = "Bare", .Size = 1}});
  entries->Restart(info);
  EXPECT_TRUE(entries->Connections.empty());
  EXPECT_EQ(PoolOf("GO_Connection")->AvailableCount(), 1u) << "the bare line went back";
}

TEST_F(LevelEntriesTest, EntriesGrowInThenShrinkAwayStayingActive) {
  MakeLinePool(2);
  CountingEntry* a = AddEntry(EntryType::C4, 1);
  CountingEntry* b = AddEntry(EntryType::C4, -1);
  info->InitEntriesData();
  entries->Restart(info);
  // Switches on the entries that InitEntriesData hid and starts their growth.
  entries->Appear();
  EXPECT_TRUE(a->GetGameObject().ActiveSelf());
  ASSERT_EQ(LinesInUse(), 1);
  GameObject* line = entries->Connections[0].Get();
  ASSERT_NE(line, nullptr);
  Advance(0.6);
  // Growth ends at 0.3 + 0.4 = 0.7 s, so the hook has not been called at 0.6 s and has been called
  // once at 0.8 s.
  EXPECT_EQ(a->appeared, 0) << "0.3 s delay and 0.4 s of growth";
  Advance(0.2);
  for (CountingEntry* e : {a, b}) {
    EXPECT_EQ(e->appeared, 1);
    EXPECT_EQ(e->GetTransform().LocalScale(), Vec3(1.0f));
  }
  EXPECT_EQ(line->GetTransform().LocalScale(), Vec3(1.0f));

  entries->Disappear();
  Advance(0.8);
  for (CountingEntry* e : {a, b}) {
    EXPECT_NEAR(e->GetTransform().LocalScale().x, 0.0f, 1e-5f);
    // Disappearing only scales an entry to zero. Deactivating it would end its play and empty its
    // links, as the next test shows.
    EXPECT_TRUE(e->GetGameObject().ActiveSelf());
  }
  EXPECT_NEAR(line->GetTransform().LocalScale().x, 0.0f, 1e-5f);
}

TEST_F(LevelEntriesTest, AnEntryTakesItsDesignedScaleAsItsSizeAndEndsPlayWhenHidden) {
  GameObject* object = world.CreateUnderConstruction("LE_Glue", &entriesParent->GetTransform());
  // The designed scale is moved into the collider and sprite sizes and the transform goes back to
  // 1. Entries grow to scale 1 when they appear, so a size left in the scale would be lost. Both
  // components are added before construction ends, so the entry finds them.
  object->GetTransform().SetLocalScale(Vec3(3.0f, 0.5f, 1.0f));
  auto* collider = object->AddComponent<BoxCollider2D>();
  auto* sprite = object->AddComponent<SpriteRenderer>();
  auto* entry = object->AddComponent<LevelEntry>();
  world.FinishConstruction(*object);
  EXPECT_EQ(collider->Size, Vec2(3.0f, 0.5f));
  EXPECT_EQ(sprite->Size, Vec2(3.0f, 0.5f));
  EXPECT_EQ(object->GetTransform().LocalScale(), Vec3(1.0f));

  CountingEntry* other = AddEntry(EntryType::Glue);
  entry->ConnectWith(other);
  // Joining an entry to itself or to null is ignored, so of the three calls only the first leaves
  // a link.
  entry->ConnectWith(entry);
  entry->ConnectWith(nullptr);
  EXPECT_EQ(entry->Connections.size(), 1u);
  int ended = 0;
  auto listener = entry->OnLEDestoryEvent.Connect([&](LevelEntry* e) { ended += e == entry ? 1 : 0; });
  object->SetActive(false);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(entry->Connections.empty());
}

}  // namespace
}  // namespace pigmenta::test
