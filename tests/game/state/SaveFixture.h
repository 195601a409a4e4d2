#pragma once
// A World with the services the save store uses: a preferences store (in memory unless a
// file is given) and app folders over a fresh temporary data folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/AppFolders.h"
#include "engine/storage/Preferences.h"
#include "state/SaveManager.h"
#include "support/TempFolder.h"

namespace pigmenta::testing {

class SaveWorld {
 public:
  /// `dataFolder` holds the achievement file; `prefsFile` (empty: in memory) the store,
  /// opened through the SQLite VFS `vfs` (empty: the real disk).
  SaveWorld(const std::string& dataFolder, const std::string& prefsFile = {}, const std::string& vfs = {}) {
    store = &world.Services().Add(prefsFile.empty() ? Preferences::InMemory() : Preferences::Open(prefsFile, vfs));
    folders = &world.Services().Add(std::make_unique<AppFolders>(dataFolder));
    save = world.CreateObject("GameRoot")->AddComponent<SaveManager>();
  }

  World world;
  Preferences* store = nullptr;
  AppFolders* folders = nullptr;
  SaveManager* save = nullptr;
};

inline UserProfile SampleProfile(int32_t currentLevel = 7) {
  UserProfile profile;
  profile.CurrentLevel = currentLevel;
  profile.TotalLevel = currentLevel + 3;
  profile.AddRes(ResType::HEALTH, 5);
  profile.AddRes(ResType::GEMS, 250);
  profile.NeedTutor = true;
  return profile;
}

inline AchievementProgressData SampleProgress() {
  AchievementProgressData data;
  AchievementProgress played("PlayXTimes");
  played.Level = 2;
  played.Progress = IntInt{14, 25};
  played.Reward = Resource(ResType::GEMS, 30);
  AchievementProgress moves("CompleteLevelLessXMoves");
  moves.Progress = IntInt{1, 3};
  moves.additionalInfo = 4;
  moves.Consumed = true;
  moves.Reward = Resource(ResType::HEALTH, 1);
  data.Permanent = {played, moves};
  AchievementProgress daily("DestroyXPolygons");
  daily.Progress = IntInt{900, 2000};
  daily.Reward = Resource(ResType::GEMS, 10);
  data.Daily = {daily};
  data.DailyGenerated = LocalDateTime{2027, 1, 5, 9, 30, 17};
  return data;
}

}  // namespace pigmenta::testing
