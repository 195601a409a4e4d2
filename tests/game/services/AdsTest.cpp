// The video front and its adapter against a scripted network: the rules of the adapter's
// notifications, the record of the video being shown and its single analytics report.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/VideoWorld.h"

namespace pigmenta {
namespace {

class AdsTest : public ::testing::Test {
 protected:
  World world;
  VideoWorld videos{world};
  AdSubscription subscription;
  std::vector<bool> finishes;
  int dismissals = 0;

  bool Request(std::string_view placement = "gems_for_ads") {
    return videos.ads->TryShowAd(
        subscription, [this](bool rewarded) { finishes.push_back(rewarded); }, [this] { ++dismissals; }, placement, true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
};

TEST_F(AdsTest, NothingLoadedRefusesTheRequest) {
  EXPECT_FALSE(videos.ads->HasLoadedAd(true));
  EXPECT_FALSE(Request());
  EXPECT_FALSE(videos.ads->AnalyticsInfo);
  EXPECT_FALSE(subscription.IsActive());
}

// The video goes on screen only once Ads' own check has answered, whatever the answer; the
// answer is kept in the record.
TEST_F(AdsTest, TheVideoIsShownAfterTheSecondCheckAnswers) {
  videos.LoadVideo();
  ASSERT_TRUE(Request("get_health"));
  EXPECT_TRUE(videos.network->shown.empty());
  ASSERT_TRUE(videos.ads->AnalyticsInfo);
  EXPECT_EQ(videos.ads->AnalyticsInfo->Placement, "get_health");
  EXPECT_FALSE(videos.ads->AnalyticsInfo->HasInternet);
  videos.Answer(false);
  EXPECT_EQ(videos.network->shown, std::vector<std::string>{"get_health"});
  EXPECT_FALSE(videos.ads->AnalyticsInfo->HasInternet);
}

// A watched video finishes twice (reward, then close) but is reported once; a video closed
// early is reported too; the attribution and statistics events carry the placement.
TEST_F(AdsTest, EachShownVideoIsReportedOnce) {
  struct Case {
    const char* name;
    bool watched;
    std::vector<bool> finishes;
  };
  for (const Case& c : {Case{"watched", true, {true, false}}, Case{"closed early", false, {false}}}) {
    SCOPED_TRACE(c.name);
    finishes.clear();
    videos.attribution->sent.clear();
    videos.metrics->sent.clear();
    videos.LoadVideo();
    ASSERT_TRUE(Request("double_for_series"));
    videos.Answer(true);
    if (c.watched) {
      videos.network->WatchToTheEnd();
    } else {
      videos.network->CloseVideo();
    }
    EXPECT_EQ(finishes, c.finishes);
    EXPECT_FALSE(videos.ads->AnalyticsInfo);
    ASSERT_EQ(videos.metrics->sent.size(), 1u);
    EXPECT_EQ(videos.metrics->sent[0].name, "video_ads_watch");
    EXPECT_EQ(videos.metrics->sent[0].params,
              (AnalyticsParams{{"ad_type", std::string("rewarded")}, {"placement", std::string("double_for_series")}}));
    ASSERT_EQ(videos.attribution->sent.size(), 1u);
    EXPECT_EQ(videos.attribution->sent[0].name, "RV_finish");
    EXPECT_EQ(videos.attribution->sent[0].params, (AnalyticsParams{{"Placement", std::string("double_for_series")}}));
    EXPECT_EQ(dismissals, c.watched ? 1 : 2);
  }
}

TEST_F(AdsTest, AFailedDisplayRewardsAndLoadsTheNext) {
  videos.LoadVideo();
  ASSERT_TRUE(Request());
  videos.Answer(true);
  const int loads = videos.network->loads;
  LogCapture log;
  videos.network->FailToDisplay(7);
  EXPECT_TRUE(log.Contains("RewardedAd Failed To Display! Error 7"));
  EXPECT_EQ(finishes, std::vector<bool>{true});
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(videos.network->loads, loads + 1);
}

// Gone between the caller's check and the show: every subscriber hears "no reward" and
// nothing is reported.
TEST_F(AdsTest, AVideoLostBeforeTheShowFinishesWithoutReward) {
  videos.LoadVideo();
  ASSERT_TRUE(Request());
  videos.network->loaded = false;
  videos.Answer(true);
  EXPECT_EQ(finishes, std::vector<bool>{false});
  EXPECT_TRUE(videos.network->shown.empty());
  EXPECT_TRUE(videos.metrics->sent.empty());
}

// Only the video loaded last speaks: a late notice about an older one is ignored.
TEST_F(AdsTest, NoticesAboutAnOlderVideoAreIgnored) {
  videos.network->FinishLoading("old");
  videos.network->FinishLoading("new");
  ASSERT_TRUE(Request());
  videos.Answer(true);
  videos.network->listener->OnRewardedGranted("old");
  videos.network->listener->OnRewardedClosed("old");
  EXPECT_TRUE(finishes.empty());
  videos.network->WatchToTheEnd();
  EXPECT_EQ(finishes, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, AFailedLoadIsRetriedEveryThreeSeconds) {
  const int loads = videos.network->loads;
  videos.network->FailLoading();
  Frames(140);  // 2.8 s
  EXPECT_EQ(videos.network->loads, loads);
  Frames(15);
  EXPECT_EQ(videos.network->loads, loads + 1);
  videos.network->FailLoading();
  Frames(155);
  EXPECT_EQ(videos.network->loads, loads + 2);
}

TEST_F(AdsTest, NewVideosAreAnnounced) {
  int announced = 0;
  Connection connection = videos.ads->OnNewAdLoadedEvent.Connect([&announced](bool rewarded) { announced += rewarded; });
  videos.LoadVideo();
  EXPECT_EQ(announced, 1);
}

// One offer at a time holds the front, until it lets go or its video has left the screen.
TEST_F(AdsTest, OneClaimAtATime) {
  const uint64_t first = videos.ads->BeginRequest();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(videos.ads->BeginRequest(), 0u);
  videos.ads->EndRequest(first + 1);  // a stale claim lets nothing go
  EXPECT_TRUE(videos.ads->IsBusy());
  videos.ads->EndRequest(first);
  EXPECT_FALSE(videos.ads->IsBusy());
  videos.LoadVideo();
  ASSERT_TRUE(Request());
  EXPECT_EQ(videos.ads->BeginRequest(), 0u);  // the record is pending
  videos.Answer(true);
  EXPECT_TRUE(videos.ads->IsBusy());  // on screen
  videos.network->CloseVideo();
  EXPECT_FALSE(videos.ads->IsBusy());
}

// Level events reach the statistics service even without the attribution adapter; numbers
// stay numbers there and are text for attribution.
TEST(AnalyticsTest, LevelEventsWithAndWithoutTheAttributionAdapter) {
  World world;
  VideoWorld videos(world);
  videos.analytics->StartLevel(0);
  videos.analytics->EndLevel(12);
  EXPECT_EQ(videos.metrics->Names(), (std::vector<std::string>{"level_start", "level_complete"}));
  EXPECT_EQ(videos.metrics->sent[0].params, (AnalyticsParams{{"level", int64_t{0}}}));
  EXPECT_EQ(videos.metrics->sent[1].params, (AnalyticsParams{{"level", int64_t{12}}}));
  EXPECT_EQ(videos.attribution->Names(), (std::vector<std::string>{"Progress", "LStart"}));
  EXPECT_EQ(videos.attribution->sent[1].params, (AnalyticsParams{{"Level", std::string("12")}}));

  GameObject* bare = world.CreateObject("BareAnalytics");
  auto* front = bare->AddComponent<Analytics>();
  bare->AddComponent<MetricsComp>();
  LogCapture log;
  front->InitAttribution();
  front->InitMetrics();
  EXPECT_EQ(log.Count("AttributionComp) was not found"), 1);
  videos.metrics->sent.clear();
  front->StartLevel(3);
  EXPECT_EQ(videos.metrics->Names(), std::vector<std::string>{"level_start"});
  EXPECT_EQ(log.Count("not found"), 1);  // reported once, then skipped silently
}

}  // namespace
}  // namespace pigmenta
