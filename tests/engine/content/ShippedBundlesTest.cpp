// The bundles this build made: every level of the play order has its picture template and
// gallery mesh in "poly", and the template is the level's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentBundles.h"
#include "engine/core/Log.h"

namespace pigmenta {
namespace {

TEST(ShippedBundlesTest, EveryLevelInPlayOrderHasItsTemplateAndMesh) {
  const std::filesystem::path data = std::filesystem::path(PIGMENTA_BINARY_DIR) / "data";
  ASSERT_TRUE(std::filesystem::exists(data / "poly.bundle")) << "build the pigmenta_bundles target first";
  std::ifstream orderFile(std::string(PIGMENTA_SOURCE_DIR) + "/content/levels/order.json");
  const nlohmann::json order = nlohmann::json::parse(orderFile, nullptr, false);
  ASSERT_TRUE(order.is_array());
  ASSERT_GE(order.size(), 40u);

  ContentBundles bundles({data, {}});
  LogCapture capture;
  for (const auto& uid : order) {
    const std::string name = uid.get<std::string>();
    EXPECT_TRUE(bundles.HasAsset("poly", AssetKind::Mesh, name)) << name;
    EXPECT_TRUE(bundles.HasAsset("poly", AssetKind::Template, name + "_level")) << name;
  }
  const auto first = bundles.ReadTemplate("poly", order[0].get<std::string>() + "_level");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ((*first)["root"]["name"], order[0].get<std::string>() + "_level");
  EXPECT_FALSE(capture.Contains("[ERROR]"));
}

}  // namespace
}  // namespace pigmenta
