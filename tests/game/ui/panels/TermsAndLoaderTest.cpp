/*
 * Checks the terms panel, the opening of links and the loader overlay that covers the screen
 * between scenes. Links go to a recording opener registered in the world's services, so a test
 * reads back which addresses got through. The overlay's show and hide are coroutines; a small
 * component awaits them and raises a flag, which lets a test compare the moment of completion with
 * the simulated time it has run.
 */
#include "engine/core/Log.h"
#include "game/ui/PanelFixture.h"
#include "platform/PlatformServices.h"
#include "ui/PrivacyPage.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/TermsPanel.h"

namespace pigmenta {
namespace {

struct RecordingLinks final : LinkOpener {
  std::vector<std::string> opened;
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

// Awaits a routine on behalf of a test, as a caller of the overlay does.
class Awaiter final : public Component {
  PG_COMPONENT(Awaiter)
 public:
  bool done = false;
  // The routine is taken by value, so the coroutine keeps it alive until it has finished. The flag
  // is set only after that, and a test must clear it before awaiting again.
  Routine Await(Routine inner) {
    co_await std::move(inner);
    done = true;
  }
};

class TermsAndLoaderTest : public PanelFixture {
 protected:
  // The services own the opener and the fixture keeps a plain reference. The downcast holds
  // because the object added is the RecordingLinks created right here, and the base fixture has
  // already built the world by then.
  RecordingLinks& links =
      static_cast<RecordingLinks&>(world.Services().Add<LinkOpener>(std::make_unique<RecordingLinks>()));
};

TEST_F(TermsAndLoaderTest, AcceptRunsTheCallbackOnceAndCloses) {
  int accepted = 0;
  TermsPanel* terms = manager->ShowTermsPanel([&] { ++accepted; });
  ASSERT_NE(terms, nullptr);
  terms->Accept();  // still appearing: nothing
  EXPECT_EQ(accepted, 0);
  Run(0.6);
  // The position is taken once, before the panel starts closing, so the second tap lands on the
  // same spot. Two taps and a direct call must still give one acceptance.
  const Vec2 accept = Centre(terms->AcceptButton);
  Tap(accept);
  Tap(accept);
  terms->Accept();
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(terms->IsClosing);
  Run(0.8);
  EXPECT_FALSE(manager->IsSomePanelOpened());
}

TEST_F(TermsAndLoaderTest, BothLinksOpenThePrivacyPage) {
  TermsPanel* terms = manager->ShowTermsPanel([] {});
  Run(0.6);
  Tap(Centre(terms->TermsLinkButton));
  Tap(Centre(terms->PolicyLinkButton));
  // The address is the built-in general settings' one, where the program embeds them.
  const std::string url = PrivacyPolicyUrl();
  // With an https address both taps are recorded, giving the same address twice; with anything
  // else both are refused and the list stays empty.
  const std::vector<std::string> expected = url.starts_with("https://") ? std::vector<std::string>{url, url}
                                                                          : std::vector<std::string>{};
  EXPECT_EQ(links.opened, expected);
  EXPECT_FALSE(terms->IsClosing);
}

// The scheme alone is not enough: an address without a host or with a space in it is refused too,
// and the scheme must be in lower case.
TEST_F(TermsAndLoaderTest, OnlyPlainHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {{"https://pigmenta.example/privacy", true}, {"http://pigmenta.example/privacy", false},
                        {"javascript:alert(1)", false},           {"", false},
                        {"https://", false},                      {"https://a.example/x y", false},
                        {"file:///etc/passwd", false},            {"HTTPS://a.example", false}};
  for (const Case& c : cases) {
    // A fresh capture and an emptied list for each address keep one case's results out of the
    // next.
    LogCapture log;
    links.opened.clear();
    EXPECT_EQ(OpenHttpsLink(world, c.url), c.opens) << c.url;
    EXPECT_EQ(links.opened.size(), c.opens ? 1u : 0u) << c.url;
    EXPECT_EQ(log.Contains("not an https address"), !c.opens) << c.url;
  }
}

TEST_F(TermsAndLoaderTest, OverlaySwallowsEveryTouchWhileShown) {
  GameObject* overlay = library.Instantiate("LoaderBetween", world);
  manager->SetupForScene(overlay->GetComponent<LoaderBetween>());
  ASSERT_EQ(manager->LoaderBetween.Get(), overlay->GetComponent<LoaderBetween>());
  InfoPanel* info = manager->ShowInfoPanel("x");
  Run(0.6);
  const Vec2 ok = Centre(info->CloseButton);
  // Baseline: the overlay exists but is not shown, so a touch on the button does not reach its
  // image.
  EXPECT_NE(ui.Raycast(world, ok), manager->LoaderBetween->LoaderBcgrImage.Get());

  auto* awaiter = world.CreateObject("Caller")->AddComponent<Awaiter>();
  awaiter->StartRoutine(awaiter->Await(manager->LoaderBetween->Show()));
  EXPECT_TRUE(overlay->ActiveSelf());
  // The fade is still running here. The overlay must block touches from its start, not just once
  // it is opaque, and far from the button as well.
  Run(0.1);
  for (const Vec2 at : {ok, Vec2(5, 5), Vec2(1075, 1915)}) {
    EXPECT_EQ(ui.Raycast(world, at), manager->LoaderBetween->LoaderBcgrImage.Get());
  }
  int clicks = 0;
  Connection counted = info->CloseButton->OnClick.Connect([&] { ++clicks; });
  Tap(ok);
  EXPECT_EQ(clicks, 0);
  Run(0.5);
  EXPECT_TRUE(awaiter->done);
  EXPECT_FLOAT_EQ(manager->LoaderBetween->LoaderBcgrImage->Color.a, 1.0f);

  awaiter->done = false;
  awaiter->StartRoutine(awaiter->Await(manager->LoaderBetween->Hide()));
  Run(0.6);
  EXPECT_TRUE(awaiter->done);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_NE(ui.Raycast(world, ok), manager->LoaderBetween->LoaderBcgrImage.Get());
  // The same tap now reaches the button, which proves that the earlier one was stopped by the
  // overlay and had not simply missed.
  Tap(ok);
  EXPECT_EQ(clicks, 1);
}

TEST_F(TermsAndLoaderTest, UnconfiguredFadeTimeBecomesHalfASecond) {
  GameObject* overlay = library.Instantiate("LoaderBetween", world);
  auto* loader = overlay->GetComponent<LoaderBetween>();
  loader->timeToShowHide = -1.0f;
  auto* awaiter = world.CreateObject("Caller")->AddComponent<Awaiter>();
  awaiter->StartRoutine(awaiter->Await(loader->Show()));
  // The replacement happens as the routine starts, before any time has run. The checks below
  // bracket the half second: not done after 0.4 s, done after 0.6 s.
  EXPECT_FLOAT_EQ(loader->timeToShowHide, 0.5f);
  Run(0.4);
  EXPECT_FALSE(awaiter->done);
  Run(0.2);
  EXPECT_TRUE(awaiter->done);
  awaiter->done = false;
  awaiter->StartRoutine(awaiter->Await(loader->Show()));  // already opaque: ends at once
  EXPECT_TRUE(awaiter->done);
}

}  // namespace
}  // namespace pigmenta
