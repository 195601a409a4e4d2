// Every #include of src/ keeps to the floors the build links: a file may include its own
// floor and the floors beneath it, never one above or beside it. A breach names the file,
// the include and the edge it would add.
#include "architecture/IncludeRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/TempFolder.h"

namespace pigmenta::architecture {
namespace {

std::string Report(const std::vector<Breach>& breaches) {
  std::string text;
  for (const Breach& breach : breaches) text += "  " + Describe(breach) + "\n";
  return text;
}

TEST(IncludeRulesTest, TheSourceTreeKeepsToTheFloorsTheBuildLinks) {
  const FloorLinks links = ParseFloorLinks(PIGMENTA_FLOOR_LINKS);
  ASSERT_TRUE(links.count("engine") && links.count("app")) << PIGMENTA_FLOOR_LINKS;
  EXPECT_TRUE(FloorsInCycles(links).empty()) << "the floors link in a circle";
  const std::vector<Breach> breaches = FindBreaches(PIGMENTA_SOURCE_DIR "/src", links);
  EXPECT_TRUE(breaches.empty()) << "includes against the floors:\n" << Report(breaches);
}

// The checker itself, on a small tree: engine <- level <- ui, with fx beside level.
class IncludeCheckerTest : public ::testing::Test {
 protected:
  testing::TempFolder src;
  FloorLinks links = ParseFloorLinks("ui:level|level:engine|fx:engine|engine:");

  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(src / file).parent_path());
    std::ofstream(src / file) << text;
  }
  std::vector<std::string> Found() {
    std::vector<std::string> found;
    for (const Breach& breach : FindBreaches(src.Path(), links)) found.push_back(Describe(breach));
    return found;
  }
};

TEST_F(IncludeCheckerTest, ReportsEachIncludeAgainstTheTableAndNothingElse) {
  Write("engine/Core.h", "#pragma once\n");
  Write("level/Piece.h", "#include \"engine/Core.h\"\n#include <vector>\n#include \"Piece2.h\"\n");
  Write("level/Piece2.h", "#pragma once\n");
  Write("ui/Panel.cpp", "#include \"level/Piece.h\"\n#include \"engine/Core.h\"\n#include \"missing/Thing.h\"\n");
  Write("fx/Glow.cpp", "  #  include \"level/Piece.h\"\n");
  Write("engine/Camera.cpp", "#include \"../ui/Panel.cpp\"\n#include \"ui/Panel.cpp\"\n");
  const std::vector<std::string> expected = {
      "src/engine/Camera.cpp includes \"../ui/Panel.cpp\": engine may not include ui",
      "src/engine/Camera.cpp includes \"ui/Panel.cpp\": engine may not include ui",
      "src/fx/Glow.cpp includes \"level/Piece.h\": fx may not include level",
  };
  std::vector<std::string> found = Found();
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

TEST_F(IncludeCheckerTest, AFolderOutsideTheTableAndALinkCircleAreReported) {
  Write("tools/Thing.cpp", "\n");
  EXPECT_EQ(Found(), std::vector<std::string>{"src/tools/ is no floor of the table"});
  EXPECT_EQ(FloorsInCycles(ParseFloorLinks("a:b|b:c|c:a|d:")), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace pigmenta::architecture
