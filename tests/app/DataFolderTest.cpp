// The data folder holds the player's progress: a run never starts on one it cannot use, nor
// on one another running game holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/AppHost.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder named after the process, so test processes running at the same
// time do not share one. Tests within a process reuse the name, which works because TearDown
// empties it after each.
class DataFolderTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("pigmenta-datafolder-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override {
    // Only the scratch folder itself gets its rights back. "locked" inside it stays read-only, yet
    // can be removed: deleting an empty folder needs write permission on its parent.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  static AppOptions Options(const fs::path& data) {
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    // Five frames of 0.02 s, enough for a run that ends by itself with status 0.
    options.maxSeconds = 0.1;
    options.sandbox = "mesh";  // no game boot: only the folder matters here
    options.dataDir = data.string();
    return options;
  }
};

TEST_F(DataFolderTest, AnUnusableFolderStopsTheStartWithALine) {
  std::ofstream(dir / "a-file") << "not a folder";
  fs::create_directories(dir / "locked");
  // Read and execute stay, so the folder can be entered and listed, and writing is the one thing
  // that fails.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  struct Case {
    const char* name;
    fs::path folder;
    const char* why;
    bool needsPermissions;  // root may write anywhere
  };
  const Case cases[] = {
      {"a file", dir / "a-file", "Not a directory", false},
      {"under a file", dir / "a-file" / "data", "Not a directory", false},
      {"not writable", dir / "locked", "not writable", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && ::geteuid() == 0) continue;
    // A new capture for each row, so a line logged for an earlier folder cannot satisfy this one.
    LogCapture capture;
    AppHost host(Options(c.folder));
    EXPECT_FALSE(host.Start());
    EXPECT_TRUE(capture.Contains("the data folder \"" + c.folder.string() + "\" cannot be used"));
    EXPECT_TRUE(capture.Contains(c.why));
  }
}

TEST_F(DataFolderTest, AMissingFolderIsMadeWithItsParents) {
  AppHost host(Options(dir / "new" / "nested"));
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.Run(), 0);
  EXPECT_TRUE(fs::is_directory(dir / "new" / "nested"));
}

TEST_F(DataFolderTest, OneGamePerFolderUntilTheFirstEnds) {
  // Held by pointer so that the test can end this host midway, while the others live on.
  auto first = std::make_unique<AppHost>(Options(dir / "data"));
  ASSERT_TRUE(first->Start());
  {
    LogCapture capture;
    // Runs in the same process as the first, so the hold on the folder has to work between two
    // hosts of one process too.
    AppHost second(Options(dir / "data"));
    EXPECT_FALSE(second.Start());
    EXPECT_TRUE(capture.Contains("another Pigmenta is already running with this data folder"));
  }
  // Starts while the first is still alive: the hold is per folder, not per machine.
  AppHost elsewhere(Options(dir / "other"));
  EXPECT_TRUE(elsewhere.Start());
  // Destroying the host gives the folder up. The third start below depends on this coming first.
  first.reset();
  AppHost third(Options(dir / "data"));
  EXPECT_TRUE(third.Start());
}

}  // namespace
}  // namespace pigmenta
