/*
 * Checks where application data and cached files are kept, and when those folders come into being.
 * Folders are given outright or derived from the environment, created on lookup and replaced by
 * one under the temp folder if creation fails. The tests work in temporary folders and read both
 * the file system and the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/storage/AppFolders.h"
#include "support/TempFolder.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Keeps the name as a bare pointer, so pass a literal or something that outlives this object.
  // The old value is copied before setenv, which may invalidate what getenv returned.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // A copy would restore the variable a second time.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    // A variable that was unset is removed again rather than left empty, as the two can mean
    // different things.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AppFolders, OverridesAreCreatedWithParentsOnlyWhenAskedFor) {
  testing::TempFolder temp;
  // The trailing slash is dropped from the path that comes back.
  AppFolders folders(temp / "a/b/data/", temp / "c/cache");
  EXPECT_FALSE(fs::exists(temp / "a"));
  EXPECT_FALSE(fs::exists(temp / "c"));

  EXPECT_EQ(folders.DataFolder(), temp / "a/b/data");
  EXPECT_TRUE(fs::is_directory(temp / "a/b/data"));
  EXPECT_FALSE(fs::exists(temp / "c"));
  EXPECT_EQ(folders.CachePath("shared img.png"), temp / "c/cache/shared img.png");
  EXPECT_TRUE(fs::is_directory(temp / "c/cache"));
}

TEST(AppFolders, RemovedFolderIsCreatedAgain) {
  testing::TempFolder temp;
  AppFolders folders(temp / "data", temp / "cache");
  ASSERT_EQ(folders.CacheFolder(), temp / "cache");
  // The folder was already created once, so this shows that each lookup checks the disk again.
  fs::remove_all(temp / "cache");
  EXPECT_EQ(folders.CachePath("x.png"), temp / "cache/x.png");
  EXPECT_TRUE(fs::is_directory(temp / "cache"));
}

TEST(AppFolders, RelativeOverrideIsFixedAtConstruction) {
  testing::TempFolder temp;
  const fs::path before = fs::current_path();
  fs::current_path(temp.Path());
  AppFolders folders("rel/data");
  // The working folder is put back before the first lookup, so resolving the path only then would
  // give the wrong place.
  fs::current_path(before);
  EXPECT_EQ(folders.DataFolder(), temp / "rel/data");
}

TEST(AppFolders, UncreatableFolderFallsBackUnderTempWithOneErrorLine) {
  testing::TempFolder temp;
  // A regular file where a parent folder is needed makes the creation fail.
  std::ofstream(temp / "file") << "in the way";
  LogCapture log;
  AppFolders folders(temp / "file/data", temp / "file/cache");

  const std::string data = folders.DataFolder();
  EXPECT_EQ(
      log.Count("[ERROR] AppFolders: cannot create the data folder \"" + temp / "file/data" + "\""),
      1);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::path(data).string().starts_with(fs::temp_directory_path().string()));
  EXPECT_NE(data, folders.CacheFolder());

  // The stand-in stays for the session, without more error lines.
  EXPECT_EQ(folders.DataPath("prefs.db"), data + "/prefs.db");
  EXPECT_EQ(log.Count("cannot create the data folder"), 1);
  std::ofstream(folders.DataPath("probe")) << "writable";
  EXPECT_TRUE(fs::exists(data + "/probe"));
  fs::remove(data + "/probe");
}

TEST(AppFolders, OnlyPlainFileNamesArePassed) {
  testing::TempFolder temp;
  AppFolders folders(temp / "data", temp / "cache");
  // Two dots are refused even inside a name, as in x..y, while single dots pass. The explicit
  // length 3 keeps the zero byte, which would otherwise end the string after a.
  const std::string refused[] = {
      "",     ".",      "..",   "../prefs.db",          "a/b", "/etc/passwd",
      "a\\b", "..\\up", "x..y", std::string("a\0b", 3), "dir/"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(AppFolders::IsPlainFileName(name));
    EXPECT_EQ(folders.DataPath(name), "");
    EXPECT_EQ(folders.CachePath(name), "");
    // One line each from DataPath and CachePath; IsPlainFileName itself logs nothing.
    EXPECT_EQ(log.Count("[ERROR] AppFolders: refused the file name"), 2);
  }
  for (const std::string name : {"prefs.db", "AchievementProgressData.bytes", "shared img.png",
                                 ".hidden", "ünï.txt", "a.b.c"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(AppFolders::IsPlainFileName(name));
    EXPECT_EQ(folders.DataPath(name), temp / "data/" + name);
  }
}

// A relative or empty XDG path is ignored in favor of .cache under the home folder. With no home
// either, the answer is an empty string.
TEST(AppFolders, DefaultCacheFolderFollowsXdg) {
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/x/cache", "/home/ann", "/x/cache/pigmenta"},
      {"/x/cache/", "/home/ann", "/x/cache/pigmenta"},
      {"relative/cache", "/home/ann", "/home/ann/.cache/pigmenta"},
      {"", "/home/ann/", "/home/ann/.cache/pigmenta"},
      {nullptr, "/home/ann", "/home/ann/.cache/pigmenta"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    // Building a std::string from a null pointer is undefined, so unset values get a label.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(AppFolders::DefaultCacheFolder(c.xdg, c.home), c.expected);
  }
}

TEST(AppFolders, DefaultsComeFromTheEnvironment) {
  testing::TempFolder temp;
  // Both variables are set before the folders are constructed, and they are restored only after
  // folders is destroyed.
  ScopedEnv data("XDG_DATA_HOME", temp / "share");
  ScopedEnv cache("XDG_CACHE_HOME", temp / "cache-home");
  AppFolders folders;
  const std::string dataFolder = folders.DataFolder();
  EXPECT_TRUE(dataFolder.starts_with(temp / "share/")) << dataFolder;
  EXPECT_NE(dataFolder.find("Pigmenta"), std::string::npos);
  // No trailing slash, because file paths are formed by adding one.
  EXPECT_NE(dataFolder.back(), '/');
  EXPECT_TRUE(fs::is_directory(dataFolder));
  EXPECT_EQ(folders.CacheFolder(), temp / "cache-home/pigmenta");
  EXPECT_TRUE(fs::is_directory(temp / "cache-home/pigmenta"));
}

}  // namespace
}  // namespace pigmenta
