// The shop as a player meets it, through the real app with the simulated video: past the
// daily gift, from the menu into the shop, a video for gems (the wallet grows by the entry's reward), back out,
// the free-gems offer, and the back key closing it; the analytics lines the run leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppHost.h"

namespace pigmenta {
namespace {

namespace fs = std::filesystem;

// Walks through the shop in a headless game whose videos are simulated, and checks the wallet, the
// open panels and the analytics files. Both tests run the same script and differ in how the video
// behaves and in the steps right after it. The script dumps the state before the video, after it
// and at the end, and the checks compare those dumps once the host has shut down. Each test starts
// from a new data folder, so the first-start panels appear and the analytics lines are its own.
class ShopRunTest : public ::testing::Test {
 protected:
  fs::path dir = fs::temp_directory_path() / ("pigmenta-shop-" + std::to_string(::getpid()));

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Returns the run's exit status, or -1 if the host did not start. `videos` chooses the simulated
  // outcome: "ready" plays to the end, "dismiss" closes early. The fixed clock makes the times in
  // the analytics lines predictable.
  int Run(const std::string& script, const std::string& videos) {
    const fs::path path = dir / "script.json";
    std::ofstream(path) << script;
    AppOptions options;
    options.headless = true;
    options.fixedDt = 0.02;
    options.script = path.string();
    options.maxSeconds = 40;
    options.dataDir = (dir / "data").string();
    options.network = "on";
    options.videos = videos;
    options.clock = "2027-01-05T09:30:00";
    AppHost host(options);
    if (!host.Start()) return -1;
    return host.Run();
  }
  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }
  // -1 stands for a wallet without a GEMS entry, which sets it apart from an empty one.
  static int Gems(const nlohmann::json& dump) {
    for (const auto& res : dump["user"]["Inventory"]) {
      if (res["Type"] == "GEMS") return res["Amount"]["I1"].get<int>();
    }
    return -1;
  }
  // A file that was never written gives no lines, so the caller's size check reports it.
  std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(dir / "data" / "analytics" / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // `afterVideo` is pasted in the middle of the array and must end in a comma, because the "after"
  // dump follows it. Closing the shop brings up the free-gems offer, and the back key closes that
  // before the "end" dump.
  std::string Script(const std::string& afterVideo) {
    const std::string d = dir.string();
    return R"([
 {"op":"wait_for","target":"TermsPanel","timeout":10}, {"op":"click","target":"TermsPanel.AcceptButton","timeout":3},
 {"op":"wait_state","state":"START","timeout":15},
 {"op":"wait_for","target":"SubGiftPanel","timeout":5}, {"op":"wait","seconds":0.6},
 {"op":"click","target":"SubGiftPanel.OkButton","timeout":3}, {"op":"wait","seconds":2.0},
 {"op":"click","target":"ShopButton","timeout":3}, {"op":"wait_for","target":"ShopPanel","timeout":5},
 {"op":"dump","file":")" + d + R"(/before.json","components":["ShopEntryView"]},
 {"op":"click","target":"ShopEntryView.BuyButton","timeout":3},
 {"op":"wait_for","target":"SimulatedVideoOverlay","timeout":5},
 )" + afterVideo + R"(
 {"op":"dump","file":")" + d + R"(/after.json","components":[]},
 {"op":"click","target":"ShopPanel.CloseButton","timeout":3},
 {"op":"wait_for","target":"FreeGemsPanel","timeout":3}, {"op":"wait","seconds":0.6},
 {"op":"key","key":"back"}, {"op":"wait","seconds":1.0},
 {"op":"dump","file":")" + d + R"(/end.json","components":[]}])";
  }
};

TEST_F(ShopRunTest, AVideoInTheShopPaysTheEntryAndLeavingOffersFreeGems) {
  // A paid video shows the added resources; this panel has to be closed before the shop can be
  // used again.
  const std::string watch = R"({"op":"wait_for","target":"ResourcesAddedPanel","timeout":8}, {"op":"wait","seconds":0.6},
 {"op":"click","target":"ResourcesAddedPanel.OkButton","timeout":3}, {"op":"wait","seconds":1.0},)";
  ASSERT_EQ(Run(Script(watch), "ready"), 0);
  const nlohmann::json before = Dump("before.json");
  const nlohmann::json after = Dump("after.json");
  const nlohmann::json end = Dump("end.json");
  const nlohmann::json& entry = before["objects"][0]["ShopEntryView"]["ShopEntryInfo"];
  // The reward is read from the dumped entry, so a new amount in the shop needs no change here.
  // With 100 gems before and a reward of 20, the wallet must hold 120.
  const int reward = entry["Reward"][0]["Amount"]["I1"].get<int>();
  EXPECT_EQ(Gems(after), Gems(before) + reward);
  EXPECT_EQ(after["panels"], nlohmann::json::array({"ShopPanel"}));
  // The offer was the last panel open: after the back key nothing is left, not even the shop.
  EXPECT_TRUE(end["panels"].empty()) << end["panels"];
  // The level menu reported nothing yet; the video is the one line of each service.
  const std::vector<std::string> metrics = Lines("metrics.jsonl");
  const std::vector<std::string> attribution = Lines("attribution.jsonl");
  ASSERT_EQ(metrics.size(), 1u);
  ASSERT_EQ(attribution.size(), 1u);
  const nlohmann::json video = nlohmann::json::parse(metrics[0]);
  EXPECT_EQ(video["event"], "video_ads_watch");
  EXPECT_EQ(video["params"], (nlohmann::json{{"ad_type", "rewarded"}, {"placement", "get_shop_entry"}}));
  // The first 15 characters end in the tens of minutes, so 09:30 to 09:39 all match. The run is
  // limited to 40 seconds from 09:30, which stays well inside.
  EXPECT_EQ(video["time"].get<std::string>().substr(0, 15), "2027-01-05T09:3");
  const nlohmann::json finish = nlohmann::json::parse(attribution[0]);
  EXPECT_EQ(finish["event"], "RV_finish");
  EXPECT_EQ(finish["params"], (nlohmann::json{{"Placement", "get_shop_entry"}}));
}

// Closed early, the video pays nothing and the shop stays as it was.
TEST_F(ShopRunTest, AVideoClosedEarlyPaysNothing) {
  // A plain wait takes the place of the resources panel, which does not come when nothing is paid;
  // waiting for it would fail the script.
  ASSERT_EQ(Run(Script(R"({"op":"wait","seconds":2.5},)"), "dismiss"), 0);
  EXPECT_EQ(Gems(Dump("after.json")), Gems(Dump("before.json")));
  EXPECT_EQ(Dump("after.json")["panels"], nlohmann::json::array({"ShopPanel"}));
}

}  // namespace
}  // namespace pigmenta
