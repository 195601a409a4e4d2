// The gallery in its shipped templates: which tiles it makes and how they show, thumbnails
// only for what the player has seen, tiles far outside the view switched off, and a tap.
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/PanelFixture.h"
#include "ui/LevelView.h"
#include "ui/LevelViewVisibilityChecker.h"
#include "ui/panels/GalleryPanel.h"

namespace pigmenta {
namespace {

using Entry = GalleryPanel::Entry;

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Level" + std::to_string(i));
  return names;
}

TEST(GalleryEntriesTest, ARepeatedNameMakesOneTileAtItsFirstPositionAndNumbersStayPositional) {
  const std::vector<Entry> entries = GalleryPanel::Entries({"Apple", "Pear", "Apple", "Fox"}, 4, 4);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].LName, "Apple");
  EXPECT_EQ(entries[0].Num, 1);
  EXPECT_EQ(entries[2].LName, "Fox");
  EXPECT_EQ(entries[2].Num, 4);
}

TEST(GalleryEntriesTest, LockedAboveTheCurrentLevelSolvedBelowItAndTheLastOnceCompleted) {
  struct Case {
    int32_t current, total, num;
    bool locked, solved;
  };
  // Five configured levels.
  for (const Case& c : std::vector<Case>{
           {3, 3, 2, false, true},   // done
           {3, 3, 3, false, false},  // the current level
           {3, 3, 4, true, false},   // not reached
           {4, 4, 4, false, false},  // one before the last, still to play
           {5, 5, 5, false, false},  // the last, still to play
           {5, 6, 5, false, true},   // the last, completed: the current level stays 5
           {5, 9, 4, false, true},
       }) {
    const std::vector<Entry> entries = GalleryPanel::Entries(Names(5), c.current, c.total);
    const Entry& entry = entries.at(static_cast<size_t>(c.num - 1));
    EXPECT_EQ(entry.IsLocked, c.locked) << c.current << "/" << c.total << " #" << c.num;
    EXPECT_EQ(entry.IsSolved, c.solved) << c.current << "/" << c.total << " #" << c.num;
  }
}

class GalleryTest : public PanelFixture {
 protected:
  void Open(int levels, int32_t current, int32_t total, int32_t health = 5) {
    AddGameRoot(100, health);
    auto* config = game->GetGameObject().AddComponent<ConfigManager>();
    config->AllLevels = Names(levels);
    game->ConfigManager = config;
    game->User->CurrentLevel = current;
    game->User->TotalLevel = total;
    manager->UIElementsContainer = world.CreateObject("Display");
    ASSERT_TRUE(manager->ShowGalleryPanel());
    Run(0.02);
    gallery = dynamic_cast<GalleryPanel*>(Stack().back());
    ASSERT_NE(gallery, nullptr);
  }
  void TearDown() override {
    if (PigmentaGame::Exist()) PigmentaGame::Destroy(true);
  }
  std::vector<LevelView*> Tiles(bool includeInactive) const {
    std::vector<LevelView*> tiles;
    gallery->GetGameObject().GetComponentsInChildren(tiles, includeInactive);
    return tiles;
  }
  static int Thumbnails(const std::vector<LevelView*>& tiles) {
    int made = 0;
    for (const LevelView* tile : tiles) made += tile->IsPuzzleObjImageCreated;
    return made;
  }

  GalleryPanel* gallery = nullptr;
};

TEST_F(GalleryTest, ThumbnailsComeOnePerFrameAndOnlyForSolvedTilesThePlayerHasSeen) {
  Open(44, 44, 45);  // every picture solved
  Run(0.2);
  EXPECT_LE(Thumbnails(Tiles(true)), 10);  // one per frame at most
  Run(1.0);
  const std::vector<LevelView*> all = Tiles(true);
  ASSERT_EQ(all.size(), 44u);
  int seen = 0;
  for (const LevelView* tile : all) {
    const bool visible = Must(tile->VisibilityChecker).ComputeVisible();
    seen += visible;
    EXPECT_EQ(tile->IsPuzzleObjImageCreated, visible) << tile->LName;
  }
  EXPECT_GT(seen, 6);
  EXPECT_LT(seen, 44);
  Must(gallery->ScrollRect).SetNormalizedPosition(1, 0.0f);  // to the bottom
  Run(1.0);
  EXPECT_TRUE(Must(gallery->LevelViews.at("Level44")).IsPuzzleObjImageCreated);
  const LevelView& first = Must(gallery->LevelViews.at("Level1"));
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  EXPECT_TRUE(first.IsPuzzleObjImageCreated);  // made once, kept
}

TEST_F(GalleryTest, AThousandTilesKeepOnlyTheRowsInViewSwitchedOn) {
  Open(1000, 1, 1);
  Run(0.3);
  const auto [begin, end] = gallery->ActiveSlots();
  EXPECT_EQ(begin, 0u);
  EXPECT_LE(end - begin, 30u);
  EXPECT_LE(Tiles(false).size(), end - begin);
  Must(gallery->ScrollRect).SetNormalizedPosition(1, 0.5f);
  Run(0.6);
  const auto [middleBegin, middleEnd] = gallery->ActiveSlots();
  EXPECT_GT(middleBegin, 400u);
  EXPECT_LT(middleEnd, 600u);
  // The tiles in view (inside the row of margin on either side) were made first, ahead of
  // the long list before them.
  for (size_t slot = middleBegin + 3; slot + 3 < middleEnd; ++slot) {
    EXPECT_TRUE(gallery->LevelViews.count("Level" + std::to_string(slot + 1))) << slot;
  }
  EXPECT_LE(Tiles(false).size(), middleEnd - middleBegin);
}

TEST_F(GalleryTest, ATapWithoutLivesOffersOneAndAnOpenTileWithLivesClosesTheGallery) {
  Open(10, 5, 5, 0);
  Run(0.3);
  LevelView& tile = Must(gallery->LevelViews.at("Level2"));
  Tap(Centre(tile.Btn));
  ASSERT_EQ(Stack().size(), 2u);
  EXPECT_EQ(Stack().back()->TypeName(), "GetHealthPanel");
  EXPECT_EQ(Stack().front(), gallery);

  wallet->AddHealth(1, false);
  gallery->OnClickLevelView("Level2", &tile);
  Run(1.5);
  EXPECT_EQ(Stack().size(), 1u);  // the gallery went, the offer stays
}

}  // namespace
}  // namespace pigmenta
