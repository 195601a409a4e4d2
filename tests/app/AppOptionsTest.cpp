#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Values that would mean something the player never asked for (an empty data folder name is
// not the real per-user folder) or that no check can order (nan) are refused at the start.

namespace pigmenta {
namespace {

std::optional<int> Parse(std::vector<std::string> args, AppOptions& options) {
  std::string program = "pigmenta";
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(AppOptions, EmptyFolderAndNanAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {"--data-dir", ""}, {"--fixed-dt", "nan"}, {"--fixed-dt", "inf"}, {"--max-seconds", "nan"},
      {"--max-seconds", "-nan"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    AppOptions options;
    const std::optional<int> exit = Parse(args, options);
    ASSERT_TRUE(exit.has_value());
    EXPECT_NE(*exit, 0);
  }
  AppOptions options;
  EXPECT_FALSE(Parse({"--data-dir", "d", "--fixed-dt", "0.02", "--max-seconds", "2"}, options).has_value());
  EXPECT_EQ(options.dataDir, "d");
}

TEST(AppOptions, ANameGoesWithAnImport) {
  AppOptions options;
  EXPECT_TRUE(Parse({"--name", "Lake"}, options).has_value());
  AppOptions imported;
  EXPECT_FALSE(Parse({"--import", "lake.png", "--name", "Lake"}, imported).has_value());
  EXPECT_EQ(imported.importFile, "lake.png");
  EXPECT_EQ(imported.importName, "Lake");
}

}  // namespace
}  // namespace pigmenta
