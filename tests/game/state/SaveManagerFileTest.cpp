/*
 * Exercises how achievement progress is kept in a binary file and what is left of a save that was
 * cut short. A save outside a transaction replaces the file directly; a save inside one also
 * commits the bytes to the preferences store, from which a later read can put them in place.
 * Interruptions are acted out with a leftover staging file, a folder under the file's name and a
 * forked child that kills itself. A second SaveWorld over the same folder and database plays the
 * part of a restart.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "state/BinarySerializer.h"
#include "game/state/SaveFixture.h"

// The achievement progress file, and what survives a restart or a kill.

namespace pigmenta {
namespace {

using testing::SampleProfile;
using testing::SampleProgress;

// The member order matters: w is built from folder, and save and file from the members before
// them. Destruction runs in reverse, so the temporary folder outlives the services that use it.
class AchievementFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  testing::SaveWorld w{folder.Path()};
  SaveManager& save = *w.save;
  // The same path SaveManager uses, which lets the tests read and damage the file behind its back.
  std::string file = folder / "AchievementProgressData.bytes";

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next read. Binary mode keeps them unchanged.
  void WriteRaw(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
  // A missing file and an empty one both give "".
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
  // An empty file counts as nothing saved, like a missing one, and not as damage, so no line is
  // logged.
  WriteRaw("");
  EXPECT_FALSE(save.GetAchievementProgressData().has_value());
  EXPECT_TRUE(log.Lines().empty());

  const AchievementProgressData data = SampleProgress();
  save.SetAchievementProgressData(&data);
  const std::string before = ReadRaw();
  // Null means there is nothing to write; it does not erase the progress already on disk.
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
  // A whole record followed by one extra byte is refused, as is a file one byte over the size
  // limit. The last case is well-formed CBOR whose "Permanent" has the wrong type, so it fails on
  // its content and not on its encoding.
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
    // Exactly one error line per read, whatever the damage.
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
  // The profile goes to the preferences store and the progress to the file, so one call has to
  // reach both places.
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
  // Makes the new record differ from the old one, so the last check cannot pass on a file that was
  // never replaced.
  next.Daily.clear();
  ASSERT_TRUE(save.SetAchievementProgressData(&next));
  EXPECT_EQ(save.GetAchievementProgressData(), next);
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A transaction commits the file's bytes with the store; when the file itself is not replaced
// afterwards (a kill; here a folder in its way), the next start still reads the new bytes.
TEST(AchievementFileTransaction, CommittedProgressWhoseFileWasNotWrittenIsPutInPlace) {
  testing::TempFolder folder;
  const std::string prefs = folder / "prefs.db";
  const std::string file = folder / "AchievementProgressData.bytes";
  const AchievementProgressData before = SampleProgress();
  AchievementProgressData after = before;
  after.Daily.clear();
  {
    testing::SaveWorld w(folder.Path(), prefs);
    // A folder under the file's name keeps the new file from being put there, while the commit to
    // the store still succeeds.
    std::filesystem::create_directory(file);
    LogCapture quiet;
    // Declared after quiet and w, so it ends first: the commit runs at the closing brace with the
    // store still open, the folder still in the way and the log still captured.
    SaveManager::Transaction transaction(w.save);
    EXPECT_TRUE(w.save->SetAchievementProgressData(&after));
    EXPECT_TRUE(std::filesystem::is_directory(file));  // nothing before the commit
  }
  std::filesystem::remove(file);
  // The file now holds a valid older record, so reading the newer one can only come from the copy
  // in the store.
  std::ofstream(file, std::ios::binary) << AsText(BinarySerializer::ToByteArray(before));

  testing::SaveWorld booted(folder.Path(), prefs);
  LogCapture log;
  // The log capture starts after the SaveManager exists, so the line checked below comes from this
  // read: reading is what moves the pending copy into the file.
  EXPECT_EQ(booted.save->GetAchievementProgressData(), after);
  EXPECT_TRUE(log.Contains("an interrupted save was put in place"));
  // The key has to go once the file is written. If it stayed, a later read could put this copy
  // over newer progress.
  EXPECT_FALSE(booted.store->HasKey(SaveManager::kPendingAchievementFileKey));
  EXPECT_EQ(ReadFile(file), AsText(BinarySerializer::ToByteArray(after)));
  // A later save outside a transaction goes straight to the file.
  ASSERT_TRUE(booted.save->SetAchievementProgressData(&before));
  EXPECT_EQ(booted.save->GetAchievementProgressData(), before);
}

// A damaged copy is dropped with its line; the file holds the last good progress.
TEST(AchievementFileTransaction, UnreadableCommittedCopyFallsBackToTheFile) {
  testing::TempFolder folder;
  testing::SaveWorld w(folder.Path());
  const AchievementProgressData data = SampleProgress();
  ASSERT_TRUE(w.save->SetAchievementProgressData(&data));
  // One value fails at the Base64 step; the other decodes, but its two bytes are no record. Both
  // must end in the same fallback.
  for (const std::string& damaged : {std::string("not base64!"), EncodeBase64(std::string_view("\xff\x01"))}) {
    SCOPED_TRACE(damaged);
    w.store->SetString(SaveManager::kPendingAchievementFileKey, damaged);
    LogCapture log;
    EXPECT_EQ(w.save->GetAchievementProgressData(), data);
    EXPECT_TRUE(log.Contains("an interrupted save is unreadable"));
    EXPECT_FALSE(w.store->HasKey(SaveManager::kPendingAchievementFileKey));
  }
}

// Waits for the child, so the caller opens the database only after that process is gone. A normal
// exit fails the check, because the child would then not have been killed as intended.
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
    // Null progress leaves the achievement file alone; only the profile is saved.
    first.save->Save(&profile, nullptr);
  }
  {
    testing::SaveWorld restarted(folder.Path(), prefs);
    ASSERT_TRUE(restarted.store->IsPersistent());
    ASSERT_NE(restarted.save->LoadUserProfile(), nullptr);
    EXPECT_EQ(restarted.save->LoadUserProfile()->CurrentLevel, 3);
  }

  // Forks while no SaveWorld is alive, since an open SQLite connection must not be carried into a
  // child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testing::SaveWorld dying(folder.Path(), prefs);
    const UserProfile profile = SampleProfile(4);
    const AchievementProgressData data = SampleProgress();
    // The kill follows at once and no destructor runs, so whatever is to survive must already be
    // durable when Save returns.
    dying.save->Save(&profile, &data);
    ::raise(SIGKILL);
    ::_exit(0);  // never reached
  }
  ExpectKilled(child);

  testing::SaveWorld after(folder.Path(), prefs);
  LogCapture log;
  const std::unique_ptr<UserProfile> profile = after.save->LoadUserProfile();
  ASSERT_NE(profile, nullptr);
  // Level 4 is the child's save; 3 would be the one from the first run.
  EXPECT_EQ(profile->CurrentLevel, 4);
  EXPECT_EQ(profile->Inventory.size(), 2u);
  EXPECT_EQ(after.save->GetAchievementProgressData(), SampleProgress());
  // Putting a pending copy in place would log a line, so an empty log also shows that the save was
  // complete.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace pigmenta
