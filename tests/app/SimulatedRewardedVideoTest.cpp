// The desktop's simulated rewarded video, as the app wires it: its load delay and its three
// behaviours, and the overlay's countdown and early close, on the shipped overlay template.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLibrary.h"
#include "platform/desktop/SimulatedRewardedVideo.h"
#include "platform/desktop/SimulatedVideoOverlay.h"

namespace pigmenta {
namespace {

struct Listener final : RewardedVideoListener {
  void OnRewardedLoaded(const std::string& unit) override { events.push_back("loaded " + unit); }
  void OnRewardedLoadFailed(const std::string&, int code) override { events.push_back("load failed " + std::to_string(code)); }
  void OnRewardedGranted(const std::string&) override { events.push_back("granted"); }
  void OnRewardedClosed(const std::string&) override { events.push_back("closed"); }
  void OnRewardedDisplayFailed(const std::string&, int code) override { events.push_back("display failed " + std::to_string(code)); }
  std::vector<std::string> events;
};

class SimulatedRewardedVideoTest : public ::testing::Test {
 protected:
  World world;
  Listener listener;

  void AddOverlayTemplate() {
    auto& library = world.Services().Add(std::make_unique<TemplateLibrary>());
    std::ifstream in(PIGMENTA_SOURCE_DIR "/content/templates/RewardedVideoOverlay.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(library.AddJsonText(std::string(SimulatedRewardedVideo::kOverlayTemplate), text.str()));
  }
  /// Frames of 0.02 s, the network polled each one as its adapter does.
  void Run(SimulatedRewardedVideo& video, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
      video.Poll(0.02);
      world.Frame(0.02);
    }
  }
  SimulatedVideoOverlay* Overlay() { return world.FindObjectOfType<SimulatedVideoOverlay>(); }
  /// The text of a label of the overlay; "<none>" without one.
  static std::string Text(const Ref<Label>& label) {
    const Label* target = label.Get();
    return target ? target->Text : std::string("<none>");
  }
};

TEST_F(SimulatedRewardedVideoTest, LoadsAfterADelayOrNeverWithNone) {
  struct Case {
    SimulatedRewardedVideo::Mode mode;
    std::string outcome;
  };
  for (const Case& c : {Case{SimulatedRewardedVideo::Mode::Ready, "loaded desktop-rewarded-1"},
                        Case{SimulatedRewardedVideo::Mode::None, "load failed 204"}}) {
    SCOPED_TRACE(c.outcome);
    listener.events.clear();
    SimulatedRewardedVideo video(world, c.mode);
    video.Load();  // before Initialize: nothing
    video.Initialize("", &listener);
    video.Load();
    video.Load();  // one load at a time
    Run(video, SimulatedRewardedVideo::kLoadSeconds - 0.1);
    EXPECT_TRUE(listener.events.empty());
    Run(video, 0.2);
    EXPECT_EQ(listener.events, std::vector<std::string>{c.outcome});
    EXPECT_EQ(video.IsLoaded(), c.mode == SimulatedRewardedVideo::Mode::Ready);
  }
}

TEST_F(SimulatedRewardedVideoTest, WithoutTheOverlayTheDisplayFails) {
  SimulatedRewardedVideo video(world, SimulatedRewardedVideo::Mode::Ready);
  video.Initialize("", &listener);
  video.Load();
  Run(video, 2.0);
  LogCapture log;
  video.Show("gems_for_ads", {});
  EXPECT_EQ(listener.events.back(), "display failed 500");
  EXPECT_FALSE(video.IsLoaded());
}

// Watched to the end: the countdown runs out, the reward shows, and as the video leaves the
// screen the reward and the close are reported, in that order.
TEST_F(SimulatedRewardedVideoTest, AWatchedVideoCountsDownAndRewards) {
  AddOverlayTemplate();
  SimulatedRewardedVideo video(world, SimulatedRewardedVideo::Mode::Ready);
  video.Initialize("", &listener);
  video.Load();
  Run(video, 2.0);
  listener.events.clear();
  video.Show("get_health", {"HEALTH", "+1", "Watch to the end to get"});
  SimulatedVideoOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(video.IsShowing());
  EXPECT_EQ(Text(overlay->RewardAmount), "+1");
  EXPECT_EQ(Text(overlay->RewardCaption), "Watch to the end to get");
  EXPECT_EQ(Text(overlay->CountdownLabel), "5");
  Run(video, 2.0);
  EXPECT_EQ(Text(overlay->CountdownLabel), "3");
  Run(video, 3.1);
  const GameObject* badge = overlay->EarnedBadge.Get();
  EXPECT_TRUE(badge && badge->ActiveSelf());
  EXPECT_TRUE(listener.events.empty());
  Run(video, 1.0);
  EXPECT_EQ(listener.events, (std::vector<std::string>{"granted", "closed"}));
  EXPECT_FALSE(video.IsShowing());
  EXPECT_EQ(Overlay(), nullptr);
}

// Closed before the end, by the close button, the back key or the "dismiss" player: closed
// without a reward.
TEST_F(SimulatedRewardedVideoTest, AVideoClosedEarlyEarnsNothing) {
  AddOverlayTemplate();
  for (const auto mode : {SimulatedRewardedVideo::Mode::Ready, SimulatedRewardedVideo::Mode::Dismiss}) {
    listener.events.clear();
    SimulatedRewardedVideo video(world, mode);
    video.Initialize("", &listener);
    video.Load();
    Run(video, 2.0);
    listener.events.clear();
    video.Show("gems_for_ads", {});
    if (mode == SimulatedRewardedVideo::Mode::Ready) {
      Run(video, 1.0);
      SimulatedVideoOverlay* overlay = Overlay();
      Button* close = overlay ? overlay->CloseButton.Get() : nullptr;
      ASSERT_NE(close, nullptr);
      close->OnClick.Raise();
      close->OnClick.Raise();  // a double tap closes once
    }
    Run(video, 2.0);
    EXPECT_EQ(listener.events, std::vector<std::string>{"closed"});
    EXPECT_FALSE(video.IsShowing());
  }
}

}  // namespace
}  // namespace pigmenta
