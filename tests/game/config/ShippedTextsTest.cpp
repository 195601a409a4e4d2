// The settings files and language tables built into the game, as they ship: each one that is
// there loads without a line, and each table is the language its name says, with the keys
// the code asks for. Files not written yet are skipped.

#include <gtest/gtest.h>

#include <set>

#include "config/ConfigManager.h"
#include "config/LocaleData.h"
#include "engine/core/Log.h"
#include "engine/storage/BuiltinResources.h"

namespace pigmenta {
namespace {

// A file that is not built in returns true and leaves the shipped count alone, so the caller can
// tell "all fine" from "nothing to check". For a file that is there, two things are judged apart:
// a logged line fails the test from in here, while the returned value speaks only for the load
// status.
template <typename T>
bool LoadsCleanly(std::string_view name, int& shipped) {
  if (!BuiltinResources::Find(name)) return true;
  ++shipped;
  std::optional<T> record;
  LogCapture capture;
  const SettingsFileStatus status = LoadSettingsFile(record, name, BuiltinTextSource());
  // The message after the check is evaluated only when the check fails, so front() is reached only
  // when there is at least one line.
  EXPECT_TRUE(capture.Lines().empty()) << name << ": " << capture.Lines().front();
  return status == SettingsFileStatus::Loaded;
}

// The count is shared by all five calls, and the test is skipped only if it is still zero at the
// end. One file built in is enough to make the result count.
TEST(ShippedTexts, SettingsFilesLoadWithoutALine) {
  int shipped = 0;
  EXPECT_TRUE(LoadsCleanly<DailyBonusSettings>(ConfigManager::kDailyBonusFile, shipped));
  EXPECT_TRUE(LoadsCleanly<GeneralSettings>(ConfigManager::kGeneralFile, shipped));
  EXPECT_TRUE(LoadsCleanly<ShopSettings>(ConfigManager::kShopFile, shipped));
  EXPECT_TRUE(LoadsCleanly<ShellSettings>(ConfigManager::kShellFile, shipped));
  EXPECT_TRUE(LoadsCleanly<AchievementSettings>(ConfigManager::kAchievementFile, shipped));
  if (shipped == 0) GTEST_SKIP() << "no settings files are built in yet";
}

TEST(ShippedTexts, LanguageTablesAreTheirLanguageWithTheKeysTheCodeAsks) {
  const std::set<std::string> asked = {"SID_PLAY",   "SID_NEXT",          "SID_REPLAY", "SID_LEVEL",
                                       "SID_HARDLEVEL", "SID_UI_EXCLAMATION", "SID_ADD_SHELLS_T", "SID_BUY",
                                       "SID_GET",    "SID_DAY",           "SID_NO_INTERNET"};
  std::vector<std::set<std::string>> keySets;
  for (const Lang lang : {Lang::en, Lang::ru}) {
    const std::string name = "Locale_" + std::string(LangCode(lang)) + "JSON";
    SCOPED_TRACE(name);
    if (!BuiltinResources::Find(name)) continue;
    std::optional<LocaleData> table;
    LogCapture capture;
    // This has to be a fatal check: the table is dereferenced right below, and a failed load may
    // leave the optional empty.
    ASSERT_EQ(LoadSettingsFile(table, name, BuiltinTextSource()), SettingsFileStatus::Loaded);
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
    EXPECT_EQ(table->LanguageCode, LangCode(lang));
    std::set<std::string> keys;
    for (const LocaleEntry& entry : table->Data) {
      EXPECT_FALSE(entry.SID.empty());
      // insert() reports false in its second member when the key is already in the set, which is
      // how a repeated key shows up.
      EXPECT_TRUE(keys.insert(entry.SID).second) << "listed twice: " << entry.SID;
    }
    for (const std::string& key : asked) EXPECT_TRUE(keys.contains(key)) << key;
    keySets.push_back(std::move(keys));
  }
  if (keySets.empty()) GTEST_SKIP() << "no language tables are built in yet";
  // Only a full pair can be compared. With one language built in, its own checks above still hold
  // and this step is passed over. The sets are ordered, so the order of entries in the files does
  // not matter.
  if (keySets.size() == 2) {
    EXPECT_EQ(keySets[0], keySets[1]) << "the tables hold different keys";
  }
}

}  // namespace
}  // namespace pigmenta
