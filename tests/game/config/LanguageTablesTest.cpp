// The two shipped language tables checked as data: the same keys in both, every key the code
// and the configured achievements ask for, and texts a player can read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/config/ContentFiles.h"

namespace pigmenta {
namespace {

using nlohmann::json;

struct Table {
  std::string code;
  json parsed;
  std::map<std::string, std::string> texts;  // first entry of each key, as the game keeps it
};

Table LoadTable(const std::string& code) {
  Table table{code, ReadContentJson("locale/Locale_" + code + "JSON.json"), {}};
  for (const json& entry : table.parsed.value("Data", json::array())) {
    table.texts.emplace(entry.value("SID", ""), entry.value("LString", ""));
  }
  return table;
}

// Both tables, read afresh for each test: they are small.
class LanguageTables : public ::testing::Test {
 protected:
  const std::vector<Table>& Tables() const { return tables_; }
  const Table& English() const { return tables_[0]; }
  const Table& Russian() const { return tables_[1]; }

 private:
  std::vector<Table> tables_{LoadTable("en"), LoadTable("ru")};
};

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

TEST_F(LanguageTables, CarryTheCodeOfTheirFileName) {
  for (const Table& table : Tables()) EXPECT_EQ(table.parsed.value("LanguageCode", ""), table.code);
}

TEST_F(LanguageTables, KeysAreUniqueAndExactAndTextsNotBlank) {
  for (const Table& table : Tables()) {
    SCOPED_TRACE(table.code);
    std::set<std::string> keys;
    for (const json& entry : table.parsed.value("Data", json::array())) {
      const std::string sid = entry.value("SID", "");
      EXPECT_TRUE(keys.insert(sid).second) << "duplicate key " << sid;
      EXPECT_TRUE(sid.starts_with("SID_")) << sid;
      // Lookups trim the key asked for, never the table's: a stray blank here hides the entry.
      EXPECT_EQ(Trimmed(sid), sid) << "'" << sid << "'";
      EXPECT_NE(Trimmed(entry.value("LString", "")), "") << sid;
    }
  }
}

TEST_F(LanguageTables, BothLanguagesHoldTheSameKeys) {
  for (const auto& [sid, text] : English().texts)
    EXPECT_TRUE(Russian().texts.contains(sid)) << "ru lacks " << sid;
  for (const auto& [sid, text] : Russian().texts)
    EXPECT_TRUE(English().texts.contains(sid)) << "en lacks " << sid;
}

TEST_F(LanguageTables, HoldEveryKeyTheGameAsksFor) {
  std::vector<std::string> wanted = {"SID_PLAY",         "SID_NEXT",          "SID_REPLAY",
                                     "SID_LEVEL",        "SID_HARDLEVEL",     "SID_UI_EXCLAMATION",
                                     "SID_ADD_SHELLS_T", "SID_GIFT_SHELLS_T", "SID_BUY",
                                     "SID_GET",          "SID_DAY",           "SID_NO_INTERNET",
                                     "SID_NO_ADS"};
  const json achievements = ReadContentJson("settings/AchievementSettingsJSON.json");
  for (const char* list : {"Permanent", "Daily"}) {
    for (const json& info : achievements.value(list, json::array())) {
      const std::string part = AchievementKeyPart(info.value("UID", ""));
      wanted.push_back("SID_" + part + "_NAME");
      wanted.push_back("SID_" + part + "_DESC");
    }
  }
  ASSERT_GT(wanted.size(), 13u) << "no achievements configured";
  for (const Table& table : Tables()) {
    for (const std::string& sid : wanted)
      EXPECT_TRUE(table.texts.contains(sid)) << table.code << " lacks " << sid;
  }
}

TEST_F(LanguageTables, TranslationsKeepPlaceholdersAndAreTranslated) {
  // "{0}", "{1}", ... as the game's formatting fills them.
  auto placeholders = [](const std::string& text) {
    std::multiset<std::string> found;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
      const size_t close = text.find('}', open);
      if (close == std::string::npos) break;
      const std::string inside = text.substr(open + 1, close - open - 1);
      if (!inside.empty() && std::all_of(inside.begin(), inside.end(), ::isdigit)) found.insert(inside);
    }
    return found;
  };
  for (const auto& [sid, english] : English().texts) {
    const auto russian = Russian().texts.find(sid);
    if (russian == Russian().texts.end()) continue;  // reported by BothLanguagesHoldTheSameKeys
    EXPECT_EQ(placeholders(english), placeholders(russian->second)) << sid;
    // Every Russian text holds Cyrillic letters (UTF-8 lead bytes 0xD0 and 0xD1); an English
    // text copied over untranslated does not.
    const bool cyrillic = russian->second.find_first_of("\xD0\xD1") != std::string::npos;
    EXPECT_TRUE(cyrillic) << sid << ": " << russian->second;
  }
}

TEST_F(LanguageTables, ExclamationHoldsExactlySixWords) {
  // The praise effect splits the text at commas and only ever shows the first six words.
  for (const Table& table : Tables()) {
    const std::string text =
        table.texts.count("SID_UI_EXCLAMATION") ? table.texts.at("SID_UI_EXCLAMATION") : "";
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
      words.push_back(text.substr(start, comma - start));
    }
    words.push_back(text.substr(start));
    EXPECT_EQ(words.size(), 6u) << table.code << ": " << text;
    for (const std::string& word : words) EXPECT_NE(Trimmed(word), "") << table.code << ": " << text;
  }
}

TEST_F(LanguageTables, MissingVideoMessageMatchesTheOneShownInEnglish) {
  const auto text = English().texts.find("SID_NO_ADS");
  ASSERT_NE(text, English().texts.end());
  EXPECT_EQ(text->second, "No Ads available right now");
}

TEST_F(LanguageTables, EveryKeyIsListedInTheReadme) {
  const std::string readme = ReadContentText("locale/README.md");
  for (const auto& [sid, text] : English().texts) {
    EXPECT_NE(readme.find("`" + sid + "`"), std::string::npos) << sid << " is not documented";
  }
}

}  // namespace
}  // namespace pigmenta
