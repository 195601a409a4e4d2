// The offer panels' video flows on the shipped templates, with the video front and a
// scripted network: a watched video pays once, an early close pays nothing, the missing
// video and the missing connection are told, one video never pays two offers, and a panel
// that is gone hears nothing more.
#include "config/ConfigManager.h"
#include "engine/core/Log.h"
#include "game/services/VideoWorld.h"
#include "game/ui/DisplayFixture.h"
#include "ui/UpperResources.h"
#include "ui/panels/FreeGemsPanel.h"
#include "ui/panels/GemsForSeriesPanel.h"
#include "ui/panels/GetHealthPanel.h"
#include "ui/panels/InfoPanel.h"

namespace pigmenta {
namespace {

class VideoOffersTest : public DisplayFixture {
 protected:
  std::unique_ptr<VideoWorld> videos;

  void SetUp() override {
    DisplayFixture::SetUp();
    for (const char* name : {"FreeGemsPanel", "GemsForSeriesPanel", "ResourcesAddedPanel", "ShopPanel", "ShopEntryView"}) {
      ASSERT_TRUE(library.AddJsonText(name, ReadTemplateText(name))) << name;
    }
    AddGameRoot(100, 3);
    auto* config = game->GetGameObject().AddComponent<ConfigManager>();
    config->GeneralSettings.emplace();
    config->GeneralSettings->GemsForAd = 20;
    config->GeneralSettings->NumGemsForLevelSeries = 30;
    game->ConfigManager = config;
    display->Init(nullptr, nullptr);
    videos = std::make_unique<VideoWorld>(world);
  }
  void TearDown() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  template <typename T>
  T* Top() {
    std::vector<Panel*> stack = Stack();
    return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back());
  }
  FreeGemsPanel& OpenFreeGems() {
    EXPECT_TRUE(manager->ShowFreeGemsPanel());
    FreeGemsPanel& panel = Must(Top<FreeGemsPanel>());
    Run(0.6);
    return panel;
  }
  std::string GemsCounter() { return Must(Must(display->ResContainer).GemsLabel).Text; }
};

// The gems arrive once although a watched video finishes twice, and the panel closes.
TEST_F(VideoOffersTest, AWatchedVideoPaysExactlyOnce) {
  FreeGemsPanel& panel = OpenFreeGems();
  EXPECT_EQ(Must(panel.GemsAmountLabel).Text, "x20");
  videos->LoadVideo();
  Tap(Centre(panel.AdsButton));
  videos->AnswerBothChecks();
  ASSERT_EQ(videos->network->shown, std::vector<std::string>{"gems_for_ads"});
  EXPECT_EQ(videos->network->lastPreview.Amount, "+20");
  videos->network->WatchToTheEnd();
  EXPECT_EQ(Gems(), 120);
  EXPECT_TRUE(panel.IsClosing);
  // The finish of another video later pays this offer nothing more.
  videos->LoadVideo();
  videos->network->listener->OnRewardedGranted("unit-1");
  EXPECT_EQ(Gems(), 120);
}

// Closing the video early pays nothing; the offer closes as the video does.
TEST_F(VideoOffersTest, AVideoClosedEarlyPaysNothing) {
  FreeGemsPanel& panel = OpenFreeGems();
  videos->LoadVideo();
  Tap(Centre(panel.AdsButton));
  videos->AnswerBothChecks();
  videos->network->CloseVideo();
  EXPECT_EQ(Gems(), 100);
  EXPECT_TRUE(panel.IsClosing);
  EXPECT_EQ(videos->metrics->Names(), std::vector<std::string>{"video_ads_watch"});
}

// Without a video the player is told why, by the answer of the check, and the offer stays.
TEST_F(VideoOffersTest, NoVideoOrNoConnectionIsToldAndTheOfferStays) {
  struct Case {
    bool reachable;
    std::string message;
  };
  for (const Case& c : {Case{true, "No Ads available right now"}, Case{false, "SID_NO_INTERNET"}}) {
    SCOPED_TRACE(c.message);
    FreeGemsPanel& panel = OpenFreeGems();
    Tap(Centre(panel.AdsButton));
    videos->Answer(c.reachable);
    InfoPanel* info = Top<InfoPanel>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Must(info->InfoLabel).Text, c.message);
    EXPECT_FALSE(panel.IsClosing);
    EXPECT_FALSE(videos->ads->IsBusy());  // a later tap may try again
    Run(0.6);
    info->Close();
    panel.Close();
    Run(0.8);
  }
}

// A second tap (on the same offer or another) while a video is pending starts nothing: one
// video, one payment.
TEST_F(VideoOffersTest, OneVideoNeverPaysTwoOffers) {
  FreeGemsPanel& gems = OpenFreeGems();
  ASSERT_TRUE(manager->ShowGetHealthPanel());
  GetHealthPanel& life = Must(Top<GetHealthPanel>());
  Run(0.6);
  videos->LoadVideo();
  // Two taps on one offer, then one on the other (beneath it, as a second finger would).
  Must(life.AdsButton).OnClick.Raise();
  Must(life.AdsButton).OnClick.Raise();
  Must(gems.AdsButton).OnClick.Raise();
  videos->AnswerBothChecks();
  EXPECT_EQ(videos->network->shown.size(), 1u);
  videos->network->WatchToTheEnd();
  EXPECT_EQ(wallet->GetRes(ResType::HEALTH).Value(), 4);
  EXPECT_EQ(Gems(), 100);
  EXPECT_TRUE(life.IsClosing);
}

// An offer destroyed while its video plays hears nothing of it, and frees the front.
TEST_F(VideoOffersTest, AnOfferThatIsGoneHearsNothing) {
  FreeGemsPanel& panel = OpenFreeGems();
  videos->LoadVideo();
  Tap(Centre(panel.AdsButton));
  videos->Answer(true);  // the panel's check; Ads' own is still pending
  world.Destroy(&panel.GetGameObject());
  Run(0.04);
  EXPECT_NO_THROW(videos->Answer(true));
  videos->network->WatchToTheEnd();
  EXPECT_EQ(Gems(), 100);
  videos->LoadVideo();
  EXPECT_FALSE(videos->ads->IsBusy());
}

// The series gems come once more for a video; the button waits while the request runs and
// comes back when there is no video.
TEST_F(VideoOffersTest, TheSeriesVideoPaysTheSeriesGemsAgain) {
  ASSERT_TRUE(manager->ShowGemsForLevelSeriesAdded());
  GemsForSeriesPanel& panel = Must(Top<GemsForSeriesPanel>());
  Run(0.6);
  EXPECT_EQ(Must(panel.GemsText).Text, "30");
  Tap(Centre(panel.AdsButton));
  EXPECT_FALSE(Must(panel.AdsButton).Interactable);
  videos->Answer(true);
  EXPECT_TRUE(Must(panel.AdsButton).Interactable);
  Run(0.6);
  Must(Top<InfoPanel>()).Close();
  Run(0.8);
  videos->LoadVideo();
  Tap(Centre(panel.AdsButton));
  videos->AnswerBothChecks();
  videos->network->WatchToTheEnd();
  EXPECT_EQ(Gems(), 130);
  EXPECT_EQ(GemsCounter(), "100");  // the counter waits for the flying icons
  Run(6.0);
  EXPECT_EQ(GemsCounter(), "130");
}

}  // namespace
}  // namespace pigmenta
