/*
 * Checks that a file replaced through WriteFileAtomically ends up with its old bytes or its new
 * ones, whether the write succeeds, fails or is cut off by a kill. Results are read back with
 * ReadFile, and StagingPath shows whether the intermediate file is still around. The kill tests
 * fork: the child writes and dies by SIGKILL, and the parent reaps it through ExpectKilled before
 * looking at the disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // Must stay below folder_: members are initialised in declaration order and this one is built
  // from it.
  std::string path_ = folder_ / "AchievementProgressData.bytes";
};

// Waiting also makes sure the child is gone, so nothing is still writing when the caller reads the
// file. A failed ASSERT returns from this helper only; the calling test carries on.
void ExpectKilled(pid_t child) {
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(AtomicFileTest, WritesAndReplacesExactBytes) {
  // The explicit length 11 keeps the leading and trailing zero bytes, which a plain literal would
  // lose. "last" follows 3 MiB, so bytes left over from a longer old file would show.
  const std::string contents[] = {"first", std::string("\0binary\xff\n\r\0", 11), "",
                                  std::string(3 << 20, 'z'), "last"};
  for (const std::string& bytes : contents) {
    ASSERT_TRUE(WriteFileAtomically(path_, bytes));
    const auto read = ReadFile(path_);
    ASSERT_TRUE(read.has_value());
    // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of content.
    EXPECT_TRUE(*read == bytes) << "size " << bytes.size();
    EXPECT_FALSE(fs::exists(StagingPath(path_)));
  }
}

TEST_F(AtomicFileTest, ReplacementKeepsThePermissionsOfTheOldFile) {
  ASSERT_TRUE(WriteFileAtomically(path_, "old"));
  // Mode 0600 differs from the usual 0644 of a newly created file, so a replacement that ignored
  // the old mode would be noticed.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  ASSERT_TRUE(WriteFileAtomically(path_, "new"));
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, ReadOfMissingFileIsSilent) {
  LogCapture log;
  EXPECT_FALSE(ReadFile(path_).has_value());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AtomicFileTest, ReadRefusesWhatIsNotTheGamesFile) {
  fs::create_directory(folder_ / "folder");
  ASSERT_TRUE(WriteFileAtomically(path_, std::string(1000, 'a')));
  const struct {
    std::string path;
    size_t limit;
    const char* line;
  } cases[] = {
      {folder_ / "folder", 100, "it is not a regular file"},
      {path_, 999, "1000 bytes is more than the 999 allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_FALSE(ReadFile(c.path, c.limit).has_value());
    EXPECT_EQ(log.Count(std::string("[ERROR] cannot read \"") + c.path + "\": " + c.line), 1);
  }
  // The limit is inclusive: 1000 bytes pass with 1000 and were refused above with 999.
  EXPECT_EQ(ReadFile(path_, 1000)->size(), 1000u);
}

TEST_F(AtomicFileTest, FailedWriteLeavesOldFileAndNoStaging) {
  LogCapture log;
  // A missing folder: nothing can be staged.
  const std::string nowhere = folder_ / "missing/file";
  EXPECT_FALSE(WriteFileAtomically(nowhere, "bytes"));
  EXPECT_TRUE(log.Contains("[ERROR] cannot write \"" + StagingPath(nowhere) + "\""));

  // A non-empty folder in the way: staging works, the rename cannot.
  const std::string blocked = folder_ / "blocked";
  fs::create_directories(blocked + "/inside");
  EXPECT_FALSE(WriteFileAtomically(blocked, "bytes"));
  EXPECT_TRUE(log.Contains("[ERROR] cannot replace \"" + blocked + "\""));
  EXPECT_TRUE(fs::is_directory(blocked + "/inside"));
  EXPECT_FALSE(fs::exists(StagingPath(blocked)));
}

// The brief moment between the staged file and the rename: a kill there keeps the old file.
TEST_F(AtomicFileTest, KillBetweenStagingAndRenameKeepsOldFile) {
  ASSERT_TRUE(WriteFileAtomically(path_, "old progress"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Does only the first half of a write, so the kill lands exactly between the two halves on
    // every run.
    StageFile(path_, "new progress");
    ::raise(SIGKILL);
    ::_exit(0);  // never reached
  }
  ExpectKilled(child);

  EXPECT_EQ(ReadFile(path_), "old progress");
  EXPECT_EQ(ReadFile(StagingPath(path_)), "new progress");  // it got that far
  // The leftover does not get in the way of the next write.
  ASSERT_TRUE(WriteFileAtomically(path_, "newer progress"));
  EXPECT_EQ(ReadFile(path_), "newer progress");
  EXPECT_FALSE(fs::exists(StagingPath(path_)));
}

// Kills a writer that replaces the file over and over, at moments it does not choose: the
// file is always one version or the other, whole.
TEST_F(AtomicFileTest, KillAtAnyMomentLeavesOneWholeVersion) {
  // The versions differ in letter and in length (1,048,576 and 1,060,921 bytes), so a cut or mixed
  // file equals neither.
  const std::string versionA(1 << 20, 'a');
  const std::string versionB((1 << 20) + 12345, 'b');
  ASSERT_TRUE(WriteFileAtomically(path_, versionA));
  // Round n waits n * 700 microseconds before the kill, from 0 to 7.7 ms, to hit different points
  // of the write loop.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Endless on purpose: the child must never return into the test runner it was forked from.
      for (int i = 0;; ++i) WriteFileAtomically(path_, i % 2 ? versionA : versionB);
    }
    ::usleep(static_cast<useconds_t>(round * 700));
    ::kill(child, SIGKILL);
    ExpectKilled(child);
    const auto read = ReadFile(path_);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == versionA || *read == versionB) << "size " << read->size();
  }
}

}  // namespace
}  // namespace pigmenta
