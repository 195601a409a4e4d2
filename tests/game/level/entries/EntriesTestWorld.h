#pragma once
// A level's entries as the game builds them: the shipped entry templates placed the way the
// picture baker writes them, under a "Level" object with its LevelEntries, the game's layer
// table, and the pools the entries take from (damage areas, effects, lines, dropped charges,
// small shells).

#include <string>

#include "../shells/ShellTestWorld.h"
#include "level/FLevelInfo.h"
#include "level/LevelEntries.h"
#include "level/LevelTypes.h"
#include "level/shells/Shell.h"

namespace pigmenta::test {

class EntriesTestWorld : public ShellTestWorld {
 protected:
  EntriesTestWorld();

  /// The pool manager with the shells' pools and the entries' ("LE_C4", "GO_Connection").
  void MakeEntryPools();
  /// A placed entry of `info.Type` at `position` with the designed `size`, turned by
  /// `degrees` about z, as a picture template carries it.
  template <typename T>
  T* Place(Vec2 position, Vec2 size, LevelEntryInfo entryInfo, float degrees = 0.0f) {
    return &Required<T>(PlaceObject(position, size, entryInfo, degrees));
  }
  /// Gathers the placed entries and starts a run: Restart, Appear, and time to grow in.
  void StartRun();
  /// A bomb shell from its pool at `from`, launched along `direction` at `fraction` of its speed.
  Shell* Fire(Vec2 from, Vec2 direction, float fraction);
  /// A one-time damage area from its pool at `at`.
  GameObject* Blast(Vec2 at);

  GameObject* level = nullptr;
  GameObject* entriesParent = nullptr;
  FLevelInfo* info = nullptr;
  LevelEntries* entries = nullptr;

 private:
  GameObject* PlaceObject(Vec2 position, Vec2 size, const LevelEntryInfo& entryInfo, float degrees);
  int placed_ = 0;
};

}  // namespace pigmenta::test
