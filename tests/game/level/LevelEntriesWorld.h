#pragma once
// A pooled world (physics, tweens, templates) with placed entries under an entries parent,
// a "GO_Connection" pool whose line records what it joins, and a LevelEntries to drive.

#include <string>
#include <vector>

#include "../services/PoolTestWorld.h"
#include "engine/scene/GameObject.h"
#include "level/EntryLink.h"
#include "level/FLevelInfo.h"
#include "level/LevelEntries.h"
#include "level/LevelEntry.h"

namespace pigmenta::test {

/// The line of two linked charges, reduced to what it was given.
class RecordingLink final : public EntryLink {
  PG_COMPONENT(RecordingLink)
 public:
  std::vector<std::pair<LevelEntry*, LevelEntry*>> joined;
  void Init(LevelEntry* E1, LevelEntry* E2) override { joined.emplace_back(E1, E2); }
};

/// An entry kind that counts the hooks the entries call.
class CountingEntry final : public LevelEntry {
  PG_COMPONENT(CountingEntry)
 public:
  int appeared = 0;
  int restarts = 0;
  void OnAppeared() override { ++appeared; }
  void OnEntriesRestart() override { ++restarts; }
};

class LevelEntriesWorld : public PoolTestWorld {
 protected:
  LevelEntriesWorld();

  /// A placed entry of `type` naming `connectionIndex`, under the entries parent.
  CountingEntry* AddEntry(EntryType type, int32_t connectionIndex = -1);
  /// Pool manager with `lines` connection lines.
  void MakeLinePool(int32_t lines);
  /// How many lines of the pool are handed out.
  int LinesInUse();

  GameObject* root = nullptr;
  GameObject* entriesParent = nullptr;
  FLevelInfo* info = nullptr;
  LevelEntries* entries = nullptr;
};

}  // namespace pigmenta::test
