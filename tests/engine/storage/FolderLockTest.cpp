/*
 * Checks that a folder has one FolderLock holder at a time, and that the hold ends when the object
 * is destroyed or its process dies. A refused TryAcquire returns null and leaves the reason in its
 * second argument.
 */
#include "engine/storage/FolderLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("pigmenta-lock-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FolderLockTest, HeldUntilReleasedAndRefusedMeanwhile) {
  std::string why;
  auto first = FolderLock::TryAcquire(dir.string(), why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(FolderLock::TryAcquire(dir.string(), why), nullptr);
  EXPECT_EQ(why, "another Pigmenta is already running with this data folder");
  first.reset();
  EXPECT_NE(FolderLock::TryAcquire(dir.string(), why), nullptr);
}

// A game that crashes must not lock its player out: the kernel drops the lock with the process.
TEST_F(FolderLockTest, ADeadHolderLeavesNoLockBehind) {
  // The child reports through this pipe once it has tried the lock, so the parent needs no guessed
  // delay.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string why;
    auto lock = FolderLock::TryAcquire(dir.string(), why);
    const char held = lock ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();  // killed below, never returns
    ::_exit(0);
  }
  char held = 0;
  // Blocks until the child has written its answer.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  std::string why;
  EXPECT_EQ(FolderLock::TryAcquire(dir.string(), why), nullptr);
  ::kill(child, SIGKILL);
  // kill only sends the signal; the child must be reaped before the lock can be expected to be
  // free.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_NE(FolderLock::TryAcquire(dir.string(), why), nullptr) << why;
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheFileSaysWhy) {
  std::string why;
  EXPECT_EQ(FolderLock::TryAcquire((dir / "missing").string(), why), nullptr);
  EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
}

}  // namespace
}  // namespace pigmenta
