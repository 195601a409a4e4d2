// Reading one settings text into its record: empty, null, an empty object, malformed text,
// JSON that is no object, and the scene's own record as the fallback.

#include <gtest/gtest.h>

#include <map>

#include "config/SettingsFile.h"
#include "config/SettingsRecords.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

// Compared character for character, so the spelling and the trailing space must match the logged
// line exactly. The settings text follows the space, which is why an empty text leaves the line
// ending in it.
constexpr const char* kNoRecordLine = "[ERROR] Unable to initializae CONFGI: ShellSettingsJSON ";

std::optional<ShellSettings> SceneRecord() {
  ShellSettings scene;
  scene.Name = "from the scene";
  return scene;
}

TEST(SettingsFile, TextDecidesWhatTheRecordHolds) {
  struct Case {
    const char* label;
    const char* text;
    bool sceneRecord;  // whether the component held a record before
    SettingsFileStatus status;
    const char* name;  // the record's Name afterwards; nullptr for none
    // One line reports that the text gave no record. Malformed text gives that same line first and
    // then a second one with the parse error, hence 2, even where the scene's record survives.
    int errorLines;
  };
  const Case cases[] = {
      {"empty keeps the scene's record", "", true, SettingsFileStatus::Loaded, "from the scene", 0},
      {"blank keeps it too", " \n\t", true, SettingsFileStatus::Loaded, "from the scene", 0},
      {"empty without a record", "", false, SettingsFileStatus::NoRecord, nullptr, 1},
      {"null clears even the scene's record", "null", true, SettingsFileStatus::NoRecord, nullptr, 1},
      {"empty object gives defaults", "{}", false, SettingsFileStatus::Loaded, "", 0},
      {"an object replaces the scene's record", R"({"Name": "file"})", true, SettingsFileStatus::Loaded, "file", 0},
      {"malformed keeps the scene's record", R"({"Name": )", true, SettingsFileStatus::Malformed, "from the scene", 2},
      {"malformed without a record", "{Name: 1}", false, SettingsFileStatus::Malformed, nullptr, 2},
      {"an array is no record", "[1, 2]", true, SettingsFileStatus::Malformed, "from the scene", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Built afresh for each case, since a load may replace or clear it and the next case must not
    // start from that result.
    std::optional<ShellSettings> record = c.sceneRecord ? SceneRecord() : std::nullopt;
    LogCapture capture;
    EXPECT_EQ(LoadSettingsText(record, "ShellSettingsJSON", c.text), c.status);
    // Fatal on a mismatch, because the Name check below dereferences the record whenever a name is
    // expected.
    ASSERT_EQ(record.has_value(), c.name != nullptr);
    if (c.name) {
      EXPECT_EQ(record->Name, c.name);
    }
    EXPECT_EQ(capture.Count("[ERROR]"), c.errorLines);
    if (c.errorLines > 0) {
      EXPECT_EQ(capture.Lines().front(), kNoRecordLine + std::string(c.text));
    }
  }
}

TEST(SettingsFile, MalformedTextNamesTheFileAndWhereItBroke) {
  std::optional<ShellSettings> record;
  LogCapture capture;
  EXPECT_EQ(LoadSettingsText(record, "ShellSettingsJSON", "{\n  \"Entries\": [,]\n}"), SettingsFileStatus::Malformed);
  // Checked fatally first, since the next lines index the second entry.
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_NE(capture.Lines()[1].find("ShellSettingsJSON is not valid JSON"), std::string::npos);
  EXPECT_NE(capture.Lines()[1].find("line 2"), std::string::npos) << capture.Lines()[1];
}

TEST(SettingsFile, SourceGivesTheTextAndAMissingResourceCountsAsEmpty) {
  // The transparent std::less<> lets find take the string_view directly, without building a
  // std::string for the lookup.
  const std::map<std::string, std::string, std::less<>> files = {{"ShellSettingsJSON", R"({"Name": "file"})"}};
  // Holds the map by reference, so the map has to outlive the source. A name not in the map yields
  // nullopt, which is different from a resource whose text is empty.
  const TextSource source = [&files](std::string_view name) -> std::optional<std::string> {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  std::optional<ShellSettings> found;
  EXPECT_EQ(LoadSettingsFile(found, "ShellSettingsJSON", source), SettingsFileStatus::Loaded);
  EXPECT_EQ(found->Name, "file");

  // Opened only after the successful load, so the exact comparison below sees just the lines of
  // the missing resource.
  LogCapture capture;
  std::optional<ShellSettings> missing;
  EXPECT_EQ(LoadSettingsFile(missing, "ShopSettingsJSON", source), SettingsFileStatus::NoRecord);
  // Comparing the whole vector also proves that nothing else was logged, and in particular no
  // parse error: a missing resource takes the same path as an empty text.
  EXPECT_EQ(capture.Lines(), std::vector<std::string>{"[ERROR] Unable to initializae CONFGI: ShopSettingsJSON "});
}

}  // namespace
}  // namespace pigmenta
