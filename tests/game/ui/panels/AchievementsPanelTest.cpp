// The achievements panel, its entries and the badge on the shipped templates, over a real
// achievements front.
#include <vector>

#include "engine/storage/Preferences.h"
#include "game/state/AchievementTestSettings.h"
#include "game/ui/PanelFixture.h"
#include "state/AchievementsManager.h"
#include "ui/AchievementsNotification.h"
#include "ui/panels/AchievementsEntryView.h"
#include "ui/panels/AchievementsPanel.h"

namespace pigmenta {
namespace {

using testing::Chain;

// Fixture for tests that feed progress to a real manager and read the result off the panel. Both
// pointers are borrowed: the game root's object carries the manager, and the library makes the
// panel only when Open runs.
class AchievementsPanelTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    world.Clock().Set({2027, 1, 5, 10, 0, 0});
    AddGameRoot(100, 5);
    achievements = game->GetGameObject().AddComponent<AchievementsManager>();
    achievements->Wallet = wallet;
    AchievementSettings settings;
    // Only CompleteXLevels has a second level, 2 and then 6, so it alone can move on after a
    // claim; the other two chains end with their single goal.
    settings.Permanent = {Chain("PlayXTimes", {10}), Chain("CompleteXLevels", {2, 6}), Chain("DestroyXPolygons", {50})};
    achievements->Init(settings, nullptr);
    world.Services().AddBorrowed(*achievements);
  }
  AchievementsPanel& Open() {
    GameObject* object = library.Instantiate("AchievementsPanel", world, &manager->MainCanvas()->GetTransform());
    panel = object->GetComponent<AchievementsPanel>();
    panel->Init(achievements->GetProgress(), nullptr);
    Run(0.1);
    return *panel;
  }
  // Finds an entry by its UID, so a test need not know the display order. Empty references are
  // skipped, and a missing UID throws, which fails the test instead of handing back a null.
  AchievementsEntryView& Entry(const char* uid) {
    for (const Ref<AchievementsEntryView>& entry : panel->Entries()) {
      AchievementsEntryView* view = entry.Get();
      if (view && view->UID == uid) return *view;
    }
    throw std::runtime_error(std::string("no entry for ") + uid);
  }

  AchievementsManager* achievements = nullptr;
  AchievementsPanel* panel = nullptr;
};

// Finished achievements come first; an unfinished one shows "done/goal" and a partial bar and
// its claim button takes no touches.
TEST_F(AchievementsPanelTest, EntriesShowProgressAndFinishedOnesComeFirst) {
  // Progress is set before Open, since the panel receives it in Init. 50 of 50 finishes the chain
  // configured last, so finding it at index 0 shows the sorting.
  achievements->UpdateProgress("PlayXTimes", 3, false);
  achievements->UpdateProgress("DestroyXPolygons", 50, false);
  Open();
  ASSERT_EQ(panel->Entries().size(), 3u);
  EXPECT_EQ(Must(panel->Entries()[0]).UID, "DestroyXPolygons");
  EXPECT_EQ(Must(panel->Entries()[1]).UID, "PlayXTimes");
  const AchievementsEntryView& played = Entry("PlayXTimes");
  EXPECT_EQ(Must(played.ProgressLabel).Text, "3/10");
  EXPECT_FLOAT_EQ(Must(played.ProgressSlider).FillAmount, 0.3f);
  EXPECT_FALSE(played.IsClaimable());
  EXPECT_EQ(Must(played.TitleLabel).Text, "SID_PlayXTimes_NAME");
  const AchievementsEntryView& colored = Entry("DestroyXPolygons");
  // The title key says Color where the UID says Destroy, so it can't be built from the UID alone.
  EXPECT_EQ(Must(colored.TitleLabel).Text, "SID_ColorXPolygons_NAME");
  EXPECT_EQ(Must(colored.ProgressLabel).Text, "SID_GET");
  EXPECT_FLOAT_EQ(Must(colored.ProgressSlider).FillAmount, 1.0f);
  EXPECT_TRUE(colored.IsClaimable());
  EXPECT_EQ(panel->FirstClaimButton, colored.GetButton);
  const int32_t before = Gems();
  Tap(Centre(played.GetButton));
  EXPECT_EQ(Gems(), before);
}

// A claimed achievement with a further level becomes that level's goal; one without shows
// its finished look; the badge goes once nothing waits.
TEST_F(AchievementsPanelTest, ClaimingMovesTheChainOnAndTheBadgeGoes) {
  achievements->UpdateProgress("CompleteXLevels", 2, false);
  achievements->UpdateProgress("DestroyXPolygons", 50, false);
  // The holder stays inactive until Container is set, so the badge has its mark by the time it is
  // switched on.
  GameObject* holder = world.CreateObject("Missions", nullptr, false);
  auto* badge = holder->AddComponent<AchievementsNotification>();
  GameObject* mark = world.CreateObject("Badge", &holder->GetTransform());
  badge->Container = mark;
  holder->SetActive(true);
  EXPECT_TRUE(mark->ActiveSelf());
  Open();
  const int32_t before = Gems();
  Tap(Centre(Entry("CompleteXLevels").GetButton));
  // Each claim pays 10 gems, which is why the total stands at before + 20 after the second one.
  EXPECT_EQ(Gems(), before + 10);
  const AchievementsEntryView& levels = Entry("CompleteXLevels");
  // Progress carries over into the next level: the 2 that met the first goal count towards 6.
  EXPECT_EQ(Must(levels.ProgressLabel).Text, "2/6");
  EXPECT_FALSE(levels.IsConsumed);
  EXPECT_TRUE(Must(levels.NotFinishedContainer).ActiveSelf());
  EXPECT_TRUE(mark->ActiveSelf());  // one still waits
  Tap(Centre(Entry("DestroyXPolygons").GetButton));
  Run(0.1);
  const AchievementsEntryView& colored = Entry("DestroyXPolygons");
  EXPECT_TRUE(colored.IsConsumed);
  EXPECT_TRUE(Must(colored.FinishedContainer).ActiveSelf());
  EXPECT_FALSE(Must(colored.NotFinishedContainer).ActiveSelf());
  EXPECT_FALSE(mark->ActiveSelf());
  // With both rewards claimed no claimable entry is left, so the reference must be empty.
  EXPECT_FALSE(panel->FirstClaimButton);
  EXPECT_EQ(Gems(), before + 20);
}

}  // namespace
}  // namespace pigmenta
