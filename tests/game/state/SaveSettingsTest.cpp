/*
 * Feeds settings text to SaveSettings and compares the two key strings that come out with those of
 * a default-constructed object. A member that is absent or rejected falls back on its own, so one
 * text can mix given and default keys. The log capture is opened before the parse or load, because
 * the tests count the lines it collects.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/BuiltinResources.h"
#include "state/SaveSettings.h"

namespace pigmenta {
namespace {

TEST(SaveSettings, DefaultsGiveTheKeyLengthsTheStoredFormNeeds) {
  const SaveSettings defaults;
  EXPECT_EQ(defaults.ProfileKeySuffix.size(), 11u);
  EXPECT_EQ(defaults.InstallKeyName.size(), 9u);
  LogCapture log;
  EXPECT_EQ(SaveSettings::FromText("").ProfileKeySuffix, defaults.ProfileKeySuffix);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveSettings, MembersOverrideTheDefaultsAndBadOnesAreNamedButNeverQuoted) {
  const SaveSettings defaults;
  const struct {
    const char* text;
    std::string suffix;
    std::string installKey;
    // One warning per rejected member, so a numeric suffix beside an array key gives 2; a text
    // that is no object or breaks off gives 1 in total. The number has 11 digits, as long as a
    // real suffix, so its length gives no ground for rejecting it.
    int warnings;
  } cases[] = {
      {R"({"ProfileKeySuffix":"Secret-0123","InstallKeyName":"INSTALLID"})", "Secret-0123", "INSTALLID", 0},
      {R"({"InstallKeyName":"INSTALLID"})", defaults.ProfileKeySuffix, "INSTALLID", 0},
      {R"({"ProfileKeySuffix":""})", defaults.ProfileKeySuffix, defaults.InstallKeyName, 1},
      {R"({"ProfileKeySuffix":12345678901,"InstallKeyName":["Secret-KEY"]})", defaults.ProfileKeySuffix,
       defaults.InstallKeyName, 2},
      {R"(["Secret-0123"])", defaults.ProfileKeySuffix, defaults.InstallKeyName, 1},
      {R"({"ProfileKeySuffix":"Secret)", defaults.ProfileKeySuffix, defaults.InstallKeyName, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const SaveSettings settings = SaveSettings::FromText(c.text);
    EXPECT_EQ(settings.ProfileKeySuffix, c.suffix);
    EXPECT_EQ(settings.InstallKeyName, c.installKey);
    EXPECT_EQ(static_cast<int>(log.Lines().size()), c.warnings);
    for (const std::string& line : log.Lines()) {
      EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
      EXPECT_EQ(line.find("12345678901"), std::string::npos) << line;
    }
  }
}

// The keys ship as a settings file; its values must stay those every stored profile was
// written with.
TEST(SaveSettings, TheShippedFileHoldsTheKeysStoredProfilesUse) {
  // Checked first because the defaults are also the expected values below: a load that fell back
  // to them would pass those comparisons without any file.
  ASSERT_TRUE(BuiltinResources::Find(SaveSettings::kResourceName).has_value());
  LogCapture log;
  const SaveSettings shipped = SaveSettings::Load();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(shipped.ProfileKeySuffix, SaveSettings{}.ProfileKeySuffix);
  EXPECT_EQ(shipped.ProfileKeySuffix.size(), 11u);
  EXPECT_EQ(shipped.InstallKeyName, SaveSettings{}.InstallKeyName);
}

}  // namespace
}  // namespace pigmenta
