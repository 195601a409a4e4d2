// The level definition's records as level templates write them: enums by number or name.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/LevelTypes.h"

namespace pigmenta {
namespace {

// Reads and writes level records through FromJson and ToJson, and checks what a template may leave
// out or get wrong. Enum fields accept a number or a name, and an absent key leaves the field at
// its struct's default. A bad enum value costs only that field: the read still succeeds and a
// warning names the path.
TEST(LevelTypes, EntryInfoReadsEnumsByNumberOrNameAndKeepsDefaultsForTheRest) {
  LevelEntryInfo info;
  ASSERT_TRUE(FromJson(Json::parse(R"({"Type": "C4", "ShellType": 3, "ResType": "HEALTH", "AdditionalInt": 7})"), info));
  EXPECT_EQ(info.Type, EntryType::C4);
  EXPECT_EQ(info.ShellType, ShellType::Rocket);
  EXPECT_EQ(info.ResType, ResType::HEALTH);
  EXPECT_EQ(info.AdditionalInt, 7);
  EXPECT_EQ(info.ConnectionIndex, -1);

  LevelEntryInfo defaults;
  ASSERT_TRUE(FromJson(Json::object(), defaults));
  EXPECT_EQ(defaults.Type, EntryType::Bonus);
  EXPECT_EQ(defaults.ShellType, ShellType::NONE);
}

TEST(LevelTypes, UndeclaredValuesKeepTheDefaultWithAWarning) {
  LogCapture capture;
  ShellInt shell;
  // No ShellType has the value 9, so the default Bomb stays while ShellsCount is still read. The
  // last argument is the path that prefixes the field in the warning.
  ASSERT_TRUE(FromJson(Json::parse(R"({"ShellType": 9, "ShellsCount": 4})"), shell, "Level"));
  EXPECT_EQ(shell.ShellType, ShellType::Bomb);
  EXPECT_EQ(shell.ShellsCount, 4);
  EXPECT_TRUE(capture.Contains("Level.ShellType"));
}

TEST(LevelTypes, NamesMatchTheShellIdentifiers) {
  EXPECT_EQ(EnumName(ShellType::PenetrationBall), "PenetrationBall");
  EXPECT_EQ(EnumName(Sticker::Hard), "Hard");
  EXPECT_EQ(EnumFromName<EntryType>("BounceBar"), EntryType::BounceBar);
  // The enum goes out by name, though FromJson would take a number too.
  EXPECT_EQ(ToJson(ShellInt{ShellType::SteelBall, 2}), Json::parse(R"({"ShellType": "SteelBall", "ShellsCount": 2})"));
}

TEST(LevelTypes, ToShellStringNamesEveryShellType) {
  struct Case {
    ShellType type;
    const char* expected;
  };
  const Case cases[] = {
      {ShellType::Fan, "Shell_Fan"},          {ShellType::Rockets, "Shell_Rockets"},
      {ShellType::Bomb, "Shell_Bomb"},        {ShellType::PenetrationBall, "Shell_PenetrationBall"},
      {ShellType::SteelBall, "Shell_SteelBall"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToShellString(c.type), c.expected);
}

}  // namespace
}  // namespace pigmenta
