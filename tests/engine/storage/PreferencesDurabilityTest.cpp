#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "engine/storage/Preferences.h"
#include "support/TempFolder.h"

// A write that returned must be on disk: the process is killed (SIGKILL, no clean-up of any
// kind) in a child, and the parent reopens the file.

namespace pigmenta {
namespace {

void ExpectKilled(pid_t child) {
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(PreferencesDurability, WriteSurvivesKillRightAfterIt) {
  testing::TempFolder folder;
  const std::string path = folder / "prefs.db";
  {
    auto store = Preferences::Open(path);
    store->SetInt("DailyBonusCount", 1);
    store->SetString("Name", "old");
  }

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = Preferences::Open(path);
    store->SetInt("DailyBonusCount", 2);
    store->SetString("USER_PROFILE", "c2NyYW1ibGVk");
    store->DeleteKey("Name");
    ::raise(SIGKILL);
    ::_exit(0);  // never reached
  }
  ExpectKilled(child);

  auto store = Preferences::Open(path);
  ASSERT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("DailyBonusCount"), 2);
  EXPECT_EQ(store->GetString("USER_PROFILE"), "c2NyYW1ibGVk");
  EXPECT_FALSE(store->HasKey("Name"));
  // The recovered file takes further writes.
  EXPECT_TRUE(store->SetInt("DailyBonusCount", 3));
}

// The killer is another process and the moment is not chosen by the writer: every write the
// child reported as returned must be found, whatever it was doing when it died.
TEST(PreferencesDurability, EveryAcknowledgedWriteSurvivesKillAtAnyMoment) {
  testing::TempFolder folder;
  const std::string path = folder / "prefs.db";
  for (const int acknowledgementsBeforeKill : {1, 7, 40}) {
    SCOPED_TRACE(acknowledgementsBeforeKill);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      auto store = Preferences::Open(path);
      for (std::int64_t i = 1;; ++i) {
        store->SetInt("Counter", i);
        store->SetString("Echo", std::to_string(i));
        if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(1);
      }
    }
    ::close(pipeEnds[1]);
    std::int64_t acknowledged = 0;
    for (int i = 0; i < acknowledgementsBeforeKill; ++i) {
      ASSERT_EQ(::read(pipeEnds[0], &acknowledged, sizeof acknowledged),
                ssize_t{sizeof acknowledged});
    }
    ::kill(child, SIGKILL);
    ExpectKilled(child);
    ::close(pipeEnds[0]);

    auto store = Preferences::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    const std::int64_t counter = store->GetInt("Counter");
    EXPECT_GE(counter, acknowledged);
    // A write is whole or absent, never half: the echo is the counter or the one before it.
    const std::string echo = store->GetString("Echo");
    EXPECT_TRUE(echo == std::to_string(counter) || echo == std::to_string(counter - 1)) << echo;
  }
}

}  // namespace
}  // namespace pigmenta
