// Finding the shipped data folder: an explicit folder wins, then the executable's data
// folder, then the build tree's; a folder counts only when it holds general.bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/DataFolder.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("pigmenta_datafolder_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // Four folders for four roles: exe/data and build/data get the marker file below, while
    // empty/data and custom exist without it.
    for (const char* dir : {"exe/data", "build/data", "empty/data", "custom"}) fs::create_directories(root_ / dir);
    // The content is not a real archive; the search has to be satisfied by the file being there.
    std::ofstream(root_ / "exe/data/general.bundle") << "zip";
    std::ofstream(root_ / "build/data/general.bundle") << "zip";
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(DataFolderTest, SearchOrder) {
  struct Case {
    const char* overrideDir;
    const char* exeDir;
    const char* buildDir;
    const char* expected;  // nullptr: none found
  };
  const Case cases[] = {
      {"custom", "exe", "build/data", "custom"},
      {"missing", "exe", "build/data", nullptr},
      {"", "exe", "build/data", "exe/data"},
      {"", "empty", "build/data", "build/data"},
      {"", "", "build/data", "build/data"},
      {"", "empty", "empty/data", nullptr},
      {"", "", "", nullptr},
  };
  // An explicit folder settles the matter: "custom" is taken although it holds no general.bundle,
  // and "missing" gives nothing even though exe and build would both do. Only an empty override
  // lets the search go on.
  for (const Case& c : cases) {
    // An empty string must become an empty path, meaning not given; joined to `root_` it would
    // name the root folder itself. The executable's folder is passed without "data", which the
    // search adds, while the build folder is passed complete.
    auto under = [&](const char* p) { return *p ? root_ / p : fs::path(); };
    LogCapture capture;
    const auto found = FindShippedDataFolder({under(c.overrideDir), under(c.exeDir), under(c.buildDir)});
    if (c.expected) {
      ASSERT_TRUE(found.has_value()) << c.overrideDir << "|" << c.exeDir << "|" << c.buildDir;
      EXPECT_EQ(*found, root_ / c.expected);
      EXPECT_FALSE(capture.Contains("[ERROR]"));
    } else {
      EXPECT_FALSE(found.has_value()) << c.overrideDir << "|" << c.exeDir << "|" << c.buildDir;
      EXPECT_TRUE(capture.Contains("[ERROR]"));
    }
  }
}

TEST_F(DataFolderTest, DefaultSearchTakesTheExplicitFolderFirst) {
  const DataFolderSearch search = DefaultDataFolderSearch((root_ / "custom").string());
  EXPECT_EQ(search.overrideDir, root_ / "custom");
  EXPECT_FALSE(search.buildDataDir.empty());
}

}  // namespace
}  // namespace pigmenta
