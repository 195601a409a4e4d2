#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Preferences.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"

// A damaged file is kept aside byte for byte and a fresh store takes its place; a file the
// store cannot use but that is not damaged stays exactly as it was, and the run goes on from
// an in-memory store, read from the file where it can be.

namespace pigmenta {
namespace {

void Overwrite(const std::string& path, std::streamoff offset, const std::string& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store with enough rows to span many pages, closed cleanly.
void MakeStore(const std::string& path) {
  std::vector<PreferenceEntry> rows;
  for (int i = 0; i < 400; ++i) rows.push_back({"key" + std::to_string(i), std::string(100, 'v')});
  Preferences::Open(path)->SetMany(rows);
}

struct BrokenFile {
  const char* what;
  std::function<void(const std::string& path)> make;
};

const BrokenFile kDamagedFiles[] = {
    {"text that is not a database",
     [](const std::string& path) {
       std::ofstream(path) << std::string(5000, 'x') << "not a database";
     }},
    {"a store with its pages overwritten",
     [](const std::string& path) {
       MakeStore(path);
       // Page 1 (the header and the schema) stays; the table's pages become noise.
       Overwrite(path, 4096, std::string(8 * 4096, '\xAB'));
     }},
    {"a store cut short",
     [](const std::string& path) {
       MakeStore(path);
       std::filesystem::resize_file(path, 4096 + 100);
     }},
};

const BrokenFile kUnusableFiles[] = {
    {"a store from a newer version of the game",
     [](const std::string& path) {
       MakeStore(path);
       Overwrite(path, 60, std::string("\0\0\0\x63", 4));  // user_version, big-endian
     }},
    {"a folder where the file should be",
     [](const std::string& path) { std::filesystem::create_directory(path); }},
};

TEST(PreferencesFallback, DamagedFileIsKeptAsideAndAFreshStoreKeepsNewProgress) {
  for (const BrokenFile& broken : kDamagedFiles) {
    SCOPED_TRACE(broken.what);
    testing::TempFolder folder;
    const std::string path = folder / "prefs.db";
    broken.make(path);
    const auto before = ReadFile(path);

    LogCapture log;
    auto store = Preferences::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(log.Count("[ERROR] Preferences: \"" + path + "\" is damaged"), 1);
    EXPECT_TRUE(log.Contains("it was kept as \"" + path + ".damaged\""));
    EXPECT_EQ(ReadFile(path + ".damaged"), before);
    EXPECT_TRUE(store->SetInt("Lang", 1));
    store.reset();
    EXPECT_EQ(Preferences::Open(path)->GetInt("Lang"), 1);
  }
}

TEST(PreferencesFallback, UnusableFileGivesInMemoryStoreWithErrorLine) {
  for (const BrokenFile& broken : kUnusableFiles) {
    SCOPED_TRACE(broken.what);
    testing::TempFolder folder;
    const std::string path = folder / "prefs.db";
    broken.make(path);
    const auto before = ReadFile(path);

    LogCapture log;
    auto store = Preferences::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Count("[ERROR] Preferences: cannot use \"" + path + "\""), 1);
    EXPECT_TRUE(log.Contains("using an in-memory store"));

    // The game goes on with a working store that says it is not saving.
    EXPECT_FALSE(store->SaveProblem().empty());
    EXPECT_FALSE(store->SetInt("Lang", 1));
    EXPECT_EQ(store->GetInt("Lang"), 1);
    EXPECT_FALSE(store->HasKey("key1"));
    store.reset();
    EXPECT_EQ(ReadFile(path), before);
  }
}

// Files whose bytes are fine but that cannot be written now: a full disk, a header that
// forbids writing, a journal that cannot be opened. The player's progress is in them.
struct StuckFile {
  const char* what;
  std::function<void(const std::string& path)> make;
  std::function<void()> fault;
};

const StuckFile kStuckFiles[] = {
    {"a full disk that cannot grow the journal's index", [](const std::string&) {},
     [] { testing::FaultyDisk::Get().FailFrom(1, SQLITE_FULL); }},
    {"a flipped write-version byte",
     [](const std::string& path) { Overwrite(path, 18, std::string("\x03", 1)); }, [] {}},
    {"a journal that cannot be opened", [](const std::string&) {},
     [] { testing::FaultyDisk::Get().RefuseJournals(true); }},
    {"a journal that is a folder",
     [](const std::string& path) { std::filesystem::create_directory(path + "-wal"); }, [] {}},
};

TEST(PreferencesFallback, IntactFileThatCannotBeWrittenIsKeptAndReadForThisRun) {
  for (const StuckFile& stuck : kStuckFiles) {
    SCOPED_TRACE(stuck.what);
    testing::TempFolder folder;
    const std::string path = folder / "prefs.db";
    MakeStore(path);
    Preferences::Open(path)->SetInt("Lang", 1);
    stuck.make(path);
    const auto before = ReadFile(path);

    LogCapture log;
    stuck.fault();
    auto store = Preferences::Open(path, testing::FaultyDisk::Name());
    testing::FaultyDisk::Get().Heal();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->SaveProblem().empty());
    EXPECT_EQ(log.Count("[ERROR] Preferences: cannot use \"" + path + "\""), 1);
    EXPECT_EQ(log.Count("is damaged"), 0);
    EXPECT_EQ(store->GetInt("Lang"), 1);
    EXPECT_EQ(store->GetString("key399"), std::string(100, 'v'));
    EXPECT_FALSE(store->SetInt("Lang", 0));
    store.reset();

    EXPECT_EQ(ReadFile(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  }
}

TEST(PreferencesFallback, ASetAsideStoreIsOfferedBackWhenItIsIntact) {
  testing::TempFolder folder;
  const std::string path = folder / "prefs.db";
  EXPECT_TRUE(Preferences::DamagedCopies(path).empty());
  // An intact store set aside (as an earlier game did on a full disk), and a damaged one.
  MakeStore(path);
  Preferences::Open(path)->SetInt("Lang", 1);
  std::filesystem::rename(path, path + ".damaged");
  std::ofstream(path + ".damaged2") << std::string(5000, 'x');

  EXPECT_EQ(Preferences::DamagedCopies(path),
            (std::vector<std::string>{path + ".damaged", path + ".damaged2"}));
  const auto copy = Preferences::ReadIntactCopy(path + ".damaged");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->size(), 401U);
  EXPECT_FALSE(Preferences::ReadIntactCopy(path + ".damaged2").has_value());

  auto store = Preferences::Open(path);
  store->SetInt("Fresh", 1);
  EXPECT_TRUE(store->ReplaceAll(*copy));
  EXPECT_FALSE(store->HasKey("Fresh"));
  store.reset();
  EXPECT_EQ(Preferences::Open(path)->GetInt("Lang"), 1);
  EXPECT_FALSE(Preferences::Open(path)->HasKey("Fresh"));
}

TEST(PreferencesFallback, MissingFolderOrNoPathGivesInMemoryStore) {
  testing::TempFolder folder;
  for (const std::string& path : {folder / "missing/prefs.db", std::string()}) {
    SCOPED_TRACE(path);
    LogCapture log;
    auto store = Preferences::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Count("[ERROR] Preferences: cannot use"), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace pigmenta
