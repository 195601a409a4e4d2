#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "state/BinarySerializer.h"
#include "game/state/SaveFixture.h"

// The achievement progress file, and what survives a restart or a kill.

namespace pigmenta {
namespace {

using testing::SampleProfile;
using testing::SampleProgress;

class AchievementFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::SaveWorld w{folder.Path()};
  SaveManager& save = *w.save;
  std::string file = folder / "AchievementProgressData.bytes";

  void WriteRaw(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
  std::string ReadRaw() const { return ReadFile(file).value_or(""); }
};

TEST_F(AchievementFileTest, RecordRoundTripsExactlyThroughTheFile) {
  const AchievementProgressData data = SampleProgress();
  ASSERT_TRUE(save.SetAchievementProgressData(&data));
  LogCapture log;
  const std::optional<AchievementProgressData> back = save.GetAchievementProgressData();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, data);
  EXPECT_EQ(back->DailyGenerated.second, 17);  // to the second, unlike the stamps
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AchievementFileTest, MissingOrEmptyFileIsNoneSilentlyAndWritingNoneDoesNothing) {
  LogCapture log;
  EXPECT_FALSE(save.GetAchievementProgressData().has_value());
  WriteRaw("");
  EXPECT_FALSE(save.GetAchievementProgressData().has_value());
  EXPECT_TRUE(log.Lines().empty());

  const AchievementProgressData data = SampleProgress();
  save.SetAchievementProgressData(&data);
  const std::string before = ReadRaw();
  EXPECT_FALSE(save.SetAchievementProgressData(nullptr));
  EXPECT_EQ(ReadRaw(), before);
}

TEST_F(AchievementFileTest, UnreadableFileLogsTheLineAndIsNone) {
  const std::string good = [] {
    const Bytes bytes = BinarySerializer::ToByteArray(SampleProgress());
    return std::string(bytes.begin(), bytes.end());
  }();
  std::string flipped = good;
  flipped[0] = '\xff';  // a "break" code where an item must start
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"trailing bytes", good + "\x01"},
      {"damaged", flipped},
      {"oversized", std::string(BinarySerializer::kMaxBytes + 1, '\0')},
      {"another record", [] {
         const auto bytes = Json::to_cbor(Json{{"Permanent", "not a list"}});
         return std::string(bytes.begin(), bytes.end());
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw(c.bytes);
    LogCapture log;
    EXPECT_FALSE(save.GetAchievementProgressData().has_value());
    EXPECT_EQ(log.Count("[ERROR] Failed to deserialize. Reason: "), 1);
  }

  // The next save replaces the unreadable file.
  const AchievementProgressData data = SampleProgress();
  ASSERT_TRUE(save.SetAchievementProgressData(&data));
  EXPECT_EQ(save.GetAchievementProgressData(), data);
}

TEST_F(AchievementFileTest, SaveWritesTheProfileAndTheGivenProgress) {
  const UserProfile profile = SampleProfile();
  const AchievementProgressData data = SampleProgress();
  save.Save(&profile, &data);
  EXPECT_EQ(save.LoadUserProfile()->CurrentLevel, profile.CurrentLevel);
  EXPECT_EQ(save.GetAchievementProgressData(), data);
}

TEST_F(AchievementFileTest, KillDuringAWriteLeavesThePreviousFileReadable) {
  const AchievementProgressData data = SampleProgress();
  ASSERT_TRUE(save.SetAchievementProgressData(&data));
  // What a kill between staging and the rename leaves behind.
  ASSERT_TRUE(StageFile(file, "half a new fi"));
  EXPECT_EQ(save.GetAchievementProgressData(), data);
  // And the next save goes through despite the stale staging file.
  AchievementProgressData next = data;
  next.Daily.clear();
  ASSERT_TRUE(save.SetAchievementProgressData(&next));
  EXPECT_EQ(save.GetAchievementProgressData(), next);
}

void ExpectKilled(pid_t child) {
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(SaveDurability, ProfileAndProgressSurviveARestartAndAKillRightAfterSave) {
  testing::TempFolder folder;
  const std::string prefs = folder / "prefs.db";
  {
    testing::SaveWorld first(folder.Path(), prefs);
    const UserProfile profile = SampleProfile(3);
    first.save->Save(&profile, nullptr);
  }
  {
    testing::SaveWorld restarted(folder.Path(), prefs);
    ASSERT_TRUE(restarted.store->IsPersistent());
    ASSERT_NE(restarted.save->LoadUserProfile(), nullptr);
    EXPECT_EQ(restarted.save->LoadUserProfile()->CurrentLevel, 3);
  }

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testing::SaveWorld dying(folder.Path(), prefs);
    const UserProfile profile = SampleProfile(4);
    const AchievementProgressData data = SampleProgress();
    dying.save->Save(&profile, &data);
    ::raise(SIGKILL);
    ::_exit(0);  // never reached
  }
  ExpectKilled(child);

  testing::SaveWorld after(folder.Path(), prefs);
  LogCapture log;
  const std::unique_ptr<UserProfile> profile = after.save->LoadUserProfile();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->CurrentLevel, 4);
  EXPECT_EQ(profile->Inventory.size(), 2u);
  EXPECT_EQ(after.save->GetAchievementProgressData(), SampleProgress());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pigmenta
